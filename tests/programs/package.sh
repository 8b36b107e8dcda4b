#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package: built with CPack from the build directory, unpacked into a scratch root,
# its files where a desktop looks for them, its desktop entry, AppStream data and the package
# itself accepted by their validators, and the installed replay tool runs and writes a PNG.
set -euo pipefail

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli file \
  gzip man; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup.sh --tests installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# CPack installs from the build directory; the package and its staging area go to $work.
cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
[[ $(dpkg-deb -f "$deb" Package) == augensumme ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "version is not the project's $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"

for program in augensumme augensumme-replay; do
  [[ -x "$usr/bin/$program" ]] || fail "usr/bin/$program is missing or not executable"
  page="$usr/share/man/man1/$program.1.gz"
  [[ -f "$page" ]] || fail "no manual page for $program"
  gzip -t "$page" || fail "$page is not gzip"
  # man renders it without complaints, and under the program's name.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/page.txt")
  [[ -z "$warnings" ]] || fail "man warns about $program.1: $warnings"
  # shellcheck disable=SC2015  # the message is meant for either failing
  grep -q "^NAME" "$work/page.txt" && grep -q "$program -" "$work/page.txt" ||
    fail "$program.1 has no NAME line for $program"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man1/augensumme-replay.1.gz" 2>/dev/null |
  grep -q -- "--keys" || fail "augensumme-replay.1 does not describe --keys"

desktops=("$usr"/share/applications/*.desktop)
[[ ${#desktops[@]} == 1 && -f "${desktops[0]}" ]] || fail "expected one desktop entry"
desktop=${desktops[0]}
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=augensumme --window-console' "$desktop" ||
  fail "the entry does not start augensumme with the window as its console"
grep -qx 'Icon=augensumme' "$desktop" || fail "the entry does not name the icon"
# shellcheck disable=SC2015  # the message is meant for either failing
grep -q '^Name\[de\]=' "$desktop" && grep -q '^Comment\[de\]=' "$desktop" ||
  fail "the entry has no German name and comment"

for size in 16 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/augensumme.png"
  [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "${size}x${size} icon: $(file -b "$icon")"
done
[[ -f "$usr/share/icons/hicolor/scalable/apps/augensumme.svg" ]] || fail "no scalable icon"

app_id=$(basename "$desktop" .desktop)
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
[[ -f "$metainfo" ]] || fail "no metainfo file named after the desktop entry ($app_id)"
# Software centres start the program through the entry, and so with its Exec line.
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo's launchable is not the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The tree check also finds the desktop entry and the icon the metainfo names.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"

copyright="$usr/share/doc/augensumme/copyright"
[[ -f "$copyright" ]] || fail "no copyright file"
# Machine-readable: every Files paragraph names a licence that has a paragraph of its own, and
# the project's licence is the one the AppStream data gives.
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
# shellcheck disable=SC2013  # licence names are single words
for licence in $(awk '/^Files:/ {f = 1} f && /^License:/ {print $2; f = 0}' "$copyright" | sort -u); do
  # shellcheck disable=SC2015  # the message is meant for either failing
  grep -qx "License: $licence" "$copyright" && [[ $(grep -cx "License: $licence" "$copyright") -ge 2 ]] ||
    fail "licence $licence has no paragraph of its own"
done
awk '/^Files: \*$/ {f = 1} f && /^License:/ {print $2; exit}' "$copyright" | grep -qx 'GPL-2+' ||
  fail "the project's files are not under GPL-2+"
grep -q '<project_license>GPL-2.0-or-later</project_license>' "$metainfo" ||
  fail "the metainfo names no GPL-2.0-or-later licence"
grep -q 'StartupWMClass=augensumme' "$desktop" || fail "the entry names no StartupWMClass"
for key in Alt+Enter PrtSc; do
  grep -q "$key" "$metainfo" || fail "the metainfo does not name $key"
  zcat "$usr/share/man/man1/augensumme.1.gz" | grep -q "$key" || fail "the man page does not name $key"
done

# Errors fail the package; warnings and notes are shown.
status=0
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || status=$?
grep -v 'root privileges' "$work/lintian.txt" || true
[[ $status == 0 ]] || fail "lintian reports errors"
# An optimised build without the sanitizers carries Debian's hardening, as a package needs it.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt"; }
if [[ $(cache_value AUGENSUMME_HARDENING) == ON && $(cache_value AUGENSUMME_SANITIZE) == OFF &&
  $(cache_value CMAKE_BUILD_TYPE) =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
  if grep 'hardening-' "$work/lintian.txt"; then fail "the programs lack hardening"; fi
  for program in augensumme augensumme-replay; do
    readelf -d "$usr/bin/$program" | grep -q 'BIND_NOW' || fail "$program is not bound at start"
  done
fi

# The installed tool runs from the unpacked tree, not from the build directory.
(cd "$work" && "$usr/bin/augensumme-replay" --keys 3 --png board.png) ||
  fail "the installed augensumme-replay exits with $?"
file "$work/board.png" | grep -q "PNG image data, 640 x 480" ||
  fail "the installed augensumme-replay wrote no 640 x 480 PNG"

echo "package installs its programs, desktop entry, icons, metainfo and manual pages"
