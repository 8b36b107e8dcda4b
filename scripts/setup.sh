#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the build needs; with --release also those of the release files
# (the package, the web build, the archive), and with --tests those of the whole test suite.
set -euo pipefail

packages=(cmake g++ make pkg-config gzip console-data libsdl2-dev libpng-dev)
release_packages=(dpkg-dev file emscripten nodejs zip git)
case "${1:-}" in
  "") ;;
  --release) packages+=("${release_packages[@]}") ;;
  --tests)
    packages+=("${release_packages[@]}")
    packages+=(libgtest-dev libbenchmark-dev libx11-dev clang libclang-rt-14-dev clang-tidy
               clang-format
               xvfb openbox xdotool wmctrl imagemagick x11-utils x11-xkb-utils procps
               desktop-file-utils appstream lintian shellcheck)
    # shellcheck disable=SC2207  # package names have no spaces; the words are the names
    packages+=(chromium firefox-esr webkit2gtk-driver  # the page's browsers
               $(command -v npm >/dev/null || echo npm))
    ;;
  *)
    echo "usage: scripts/setup.sh [--release | --tests]" >&2
    exit 2
    ;;
esac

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
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Not root and no sudo: install these as root, then start again: ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
# Other installs may be running (several clones set up at once): wait for their lock, up to a
# quarter of an hour, rather than fail at once.
wait_for_lock=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -qq \
  --no-install-recommends "${missing[@]}"
