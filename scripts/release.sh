#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds what a teacher downloads into dist/, from the files of this tree:
#   augensumme_VERSION_ARCH.deb    the Debian package (hardened; Debian 12 and its kin)
#   augensumme-VERSION-web.zip     the page, one folder for any static web host
#   augensumme-VERSION.html        the page in one file, opened straight from a disk
#                                  (when the web build makes it)
#   SHA256SUMS
# The files depend only on the sources: times are the last commit's (SOURCE_DATE_EPOCH), and
# no build folder or clock reading goes into them, so two clones in different folders give the
# same bytes. Arguments go to the package's configure: -DAUGENSUMME_APP_ID=... and
# -DAUGENSUMME_MAINTAINER=... must be among them, or the release is refused.
#
# The release is made in build-dist/ and replaces dist/ only once it is complete and its
# SHA256SUMS checks: a failed build leaves the last release as it was. A tree with changes not
# committed (files untracked included, which the build's globs take in) is refused;
# --dirty builds it anyway, its files named VERSION+dirty. One release at a time in a clone:
# a second waits for the first. JOBS=N builds with N jobs (default: all processors).
#
# scripts/release.sh --check builds the last commit twice, from two clones in different folders
# (one with a space in its path), and fails when any file differs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [[ "${1:-}" == "--check" ]]; then
  shift
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  if [[ -n "$(git status --porcelain --untracked-files=no)" ]]; then
    echo "note: checks the last commit; the changes not committed are not in it"
  fi
  # The second in a folder with a space: every path of the build must be quoted.
  clones=("$scratch/first/augensumme" "$scratch/second clone elsewhere/src")
  for clone in "${clones[@]}"; do
    # The commit checked out here, also where it is on no branch (a CI checkout).
    git clone --quiet --no-hardlinks --no-checkout "$root" "$clone"
    git -C "$clone" fetch --quiet origin HEAD
    git -C "$clone" checkout --quiet --detach FETCH_HEAD
    echo "== release in $clone"
    AUGENSUMME_RELEASE_CHECK=1 "$clone/scripts/release.sh" "$@"
  done
  first="${clones[0]}/dist" second="${clones[1]}/dist"
  if diff -r "$first" "$second" >/dev/null; then
    echo "two clones give the same files:"
    cat "$first/SHA256SUMS"
    exit 0
  fi
  echo "the two clones' files differ:"
  diff "$first/SHA256SUMS" "$second/SHA256SUMS" || true
  diff -rq "$first" "$second" || true
  for deb in "$first"/*.deb; do
    other="$second/$(basename "$deb")"
    # shellcheck disable=SC2015  # "continue" is meant for either failing
    [[ -f "$other" ]] && ! cmp -s "$deb" "$other" || continue
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$other") || true
    dpkg-deb -R "$deb" "$scratch/a" && dpkg-deb -R "$other" "$scratch/b"
    diff -r "$scratch/a" "$scratch/b" || true
  done
  exit 1
fi

dirty=false
configure_arguments=()
for argument in "$@"; do
  if [[ "$argument" == --dirty ]]; then
    dirty=true
  else
    configure_arguments+=("$argument")
  fi
done

# One release at a time in this clone: a second would empty build-dist/ under the first.
lock="$(git rev-parse --absolute-git-dir)/augensumme-release.lock"
exec 9>>"$lock"
if ! flock -n 9; then
  echo "another release is being built in this clone ($(cat "$lock" 2>/dev/null || true));" \
    "waiting for it to end"
  flock 9
fi
echo "pid $$, started $(date -u '+%Y-%m-%d %H:%M:%S UTC')" >"$lock"

changes=$(git status --porcelain)
if [[ -n "$changes" ]] && ! $dirty; then
  echo "the tree has changes not committed, so the files would not be the last commit's:"
  echo "$changes"
  echo "commit them (or stash them), or name the files as not committed: scripts/release.sh --dirty"
  exit 1
fi

scripts/setup.sh --release
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export TZ=UTC LC_ALL=C.UTF-8
version=$(sed -n 's/^project(augensumme VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
# The files' names carry the mark of a tree with changes; what they hold does not.
named=$version
if [[ -n "$changes" ]]; then
  named="$version+dirty"
  echo "note: the tree has changes not committed: the files are named $named"
fi
jobs=${JOBS:-$(nproc)}
# Source paths in the programs (the names of the files that raise errors) without the folder.
# Quoted, since CMake hands the flags to the shell as they are, and a folder may have a space.
case "$root" in
  *[\"\\\$\`]*) echo "the clone's path $root has a character the build cannot quote"; exit 1 ;;
esac
no_paths="\"-ffile-prefix-map=$root/=./\""
build="$root/build-dist"
rm -rf "$build"
release="$build/release"
mkdir -p "$release"

echo "== the Debian package"
cmake -S . -B "$build/deb" -DCMAKE_BUILD_TYPE=Release -DAUGENSUMME_TESTS=OFF \
  -DAUGENSUMME_BENCH=OFF -DCMAKE_CXX_FLAGS="$no_paths" "${configure_arguments[@]}" >/dev/null
# A release names who ships it. Only the check's two clones, whose files nobody ships, may keep
# the tree's placeholders.
if grep -q '^AUGENSUMME_SHIPPER_PLACEHOLDER:INTERNAL=ON$' "$build/deb/CMakeCache.txt" &&
    [[ -z "${AUGENSUMME_RELEASE_CHECK:-}" ]]; then
  echo "release.sh: the package's id and maintainer are the tree's placeholders; give yours:" >&2
  echo "  scripts/release.sh -DAUGENSUMME_APP_ID=org.example.augensumme \\" >&2
  echo "    -DAUGENSUMME_MAINTAINER=\"Name <name@example.org>\"" >&2
  exit 1
fi
cmake --build "$build/deb" -j "$jobs"
cpack --config "$build/deb/CPackConfig.cmake" -G DEB -B "$build/deb/package" >/dev/null
for deb in "$build/deb/package"/*.deb; do
  name=$(basename "$deb")
  cp "$deb" "$release/${name/_${version}_/_${named}_}"
done

echo "== the page"
cmake --preset web -B "$build/web" -DCMAKE_CXX_FLAGS="$no_paths" >/dev/null
# The page alone: the replay tool for node is for the tests.
NODE_PATH=/usr/share/nodejs cmake --build "$build/web" -j "$jobs" --target augensumme-web-page
site="$build/web/site"
# One folder in the archive, its files and times fixed, in name order.
page="augensumme-$named-web"
mkdir "$build/$page"
find "$site" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$build/$page/" \;
chmod 755 "$build/$page"
chmod 644 "$build/$page"/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$build/$page" "$build/$page"/*
(cd "$build" && find "$page" | sort | zip -q -X -D -9 "$release/$page.zip" -@)
if [[ -f "$site/augensumme.html" ]]; then
  cp "$site/augensumme.html" "$release/augensumme-$named.html"
else
  echo "note: the web build makes no augensumme.html: the one-file page is not in dist/"
fi

(cd "$release" && sha256sum -- * >SHA256SUMS)
# Complete: the package and the page's archive, every file summed, and the sums right.
shopt -s nullglob
made=("$release"/*.deb "$release"/*.zip)
if ((${#made[@]} < 2)) || [[ $(find "$release" -mindepth 1 -maxdepth 1 | wc -l) -ne $(($(wc -l <"$release/SHA256SUMS") + 1)) ]] ||
  ! (cd "$release" && sha256sum --check --quiet --strict SHA256SUMS); then
  echo "the release in $release is not complete; dist/ is left as it was"
  exit 1
fi
# The whole release in place of the last, which is removed only once the new one is there.
if [[ -e dist ]]; then
  mv dist "$build/dist.previous"
fi
if ! mv "$release" dist; then
  [[ -e "$build/dist.previous" ]] && mv "$build/dist.previous" dist
  echo "the release could not be moved into dist/; it is in $release"
  exit 1
fi
rm -rf "$build/dist.previous"
echo "== dist/"
(cd dist && ls -l && cat SHA256SUMS)
