#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the build needs (and, with --tests, those the test suite needs).
set -euo pipefail

packages=(cmake g++ make pkg-config gzip console-data libsdl2-dev libpng-dev)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev libbenchmark-dev libx11-dev clang libclang-rt-14-dev
             xvfb openbox xdotool wmctrl imagemagick x11-utils x11-xkb-utils procps
             desktop-file-utils appstream lintian dpkg-dev file)
  packages+=(emscripten chromium $(command -v npm >/dev/null || echo npm))  # the web build
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
