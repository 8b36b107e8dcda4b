#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages the build needs; with --web also those of the web build, with
# --release those of the release files (the package, the web build, the archive), and with
# --tests those of the whole test suite. apt-get's output goes to a log file, shown when the
# install fails.
set -euo pipefail

packages=(cmake g++ make pkg-config gzip console-data libsdl2-dev libpng-dev)
web_packages=(emscripten nodejs)
release_packages=(dpkg-dev file "${web_packages[@]}" zip git)
case "${1:-}" in
  "") ;;
  --web) packages+=("${web_packages[@]}") ;;
  --release) packages+=("${release_packages[@]}") ;;
  --tests)
    packages+=("${release_packages[@]}")
    packages+=(libgtest-dev libbenchmark-dev libx11-dev clang libclang-rt-14-dev clang-tidy
               clang-format
               xvfb openbox xdotool wmctrl imagemagick x11-utils x11-xkb-utils procps
               desktop-file-utils appstream lintian shellcheck)
    # A desktop's start of the program: Debian's X session, a menu's launcher, the journal.
    packages+=(x11-common libglib2.0-bin systemd)
    # shellcheck disable=SC2207  # package names have no spaces; the words are the names
    packages+=(chromium firefox-esr webkit2gtk-driver  # the page's browsers
               $(command -v npm >/dev/null || echo npm))
    ;;
  *)
    echo "usage: scripts/setup.sh [--web | --release | --tests]" >&2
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
log=$(mktemp "${TMPDIR:-/tmp}/augensumme-setup.XXXXXX.log")
echo "Installing ${missing[*]} and what they need (apt-get's log: $log) ..."
if ! { "${sudo[@]}" apt-get "${wait_for_lock[@]}" update -q &&
       "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -q \
         --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "setup.sh: the install failed; apt-get's log is $log" >&2
  exit 1
fi
echo "Installed ${#missing[@]} packages and $(($(grep -c '^Setting up ' "$log") - ${#missing[@]})) they need."
