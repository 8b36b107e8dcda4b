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
# same bytes. Arguments go to the package's configure (-DAUGENSUMME_MAINTAINER=...).
#
# scripts/release.sh --check builds the last commit twice, from two clones in different folders,
# and fails when any file differs.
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
  clones=("$scratch/first/augensumme" "$scratch/second-clone-elsewhere/src")
  for clone in "${clones[@]}"; do
    # The commit checked out here, also where it is on no branch (a CI checkout).
    git clone --quiet --no-hardlinks --no-checkout "$root" "$clone"
    git -C "$clone" fetch --quiet origin HEAD
    git -C "$clone" checkout --quiet --detach FETCH_HEAD
    echo "== release in $clone"
    "$clone/scripts/release.sh" "$@"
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

scripts/setup.sh --release
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export TZ=UTC LC_ALL=C.UTF-8
if [[ -n "$(git status --porcelain --untracked-files=no)" ]]; then
  echo "note: the tree has changes not committed; the files will not match the last commit"
fi
version=$(sed -n 's/^project(augensumme VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
jobs=$(nproc)
# Source paths in the programs (the names of the files that raise errors) without the folder.
no_paths="-ffile-prefix-map=$root/=./"
build="$root/build-dist"
rm -rf "$build" dist
mkdir -p dist

echo "== the Debian package"
cmake -S . -B "$build/deb" -DCMAKE_BUILD_TYPE=Release -DAUGENSUMME_TESTS=OFF \
  -DAUGENSUMME_BENCH=OFF -DCMAKE_CXX_FLAGS="$no_paths" "$@" >/dev/null
cmake --build "$build/deb" -j "$jobs"
cpack --config "$build/deb/CPackConfig.cmake" -G DEB -B "$build/deb/package" >/dev/null
cp "$build/deb/package"/*.deb dist/

echo "== the page"
cmake --preset web -B "$build/web" -DCMAKE_CXX_FLAGS="$no_paths" >/dev/null
# The page alone: the replay tool for node is for the tests.
NODE_PATH=/usr/share/nodejs cmake --build "$build/web" -j "$jobs" --target augensumme-web-page
site="$build/web/site"
# One folder in the archive, its files and times fixed, in name order.
page="augensumme-$version-web"
mkdir "$build/$page"
find "$site" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$build/$page/" \;
chmod 755 "$build/$page"
chmod 644 "$build/$page"/*
touch -h -d "@$SOURCE_DATE_EPOCH" "$build/$page" "$build/$page"/*
(cd "$build" && find "$page" | sort | zip -q -X -D -9 "$root/dist/$page.zip" -@)
if [[ -f "$site/augensumme.html" ]]; then
  cp "$site/augensumme.html" "dist/augensumme-$version.html"
else
  echo "note: the web build makes no augensumme.html: the one-file page is not in dist/"
fi

(cd dist && sha256sum -- * >SHA256SUMS)
echo "== dist/"
(cd dist && ls -l && cat SHA256SUMS)
