#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/release.sh in a clone of this tree, in a folder with a space, up to where it builds:
#  - a build that fails leaves the last release in dist/ as it was;
#  - a tree with changes (an untracked source file too, which the build's globs would take) is
#    refused, naming them and --dirty, before anything is built;
#  - a second release in the same clone waits for the first (its lock held here), then goes on.
# The whole build, reproducible from a folder with a space, is scripts/release.sh --check
# (scripts/check.sh runs it).
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/wait_until.sh"
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
command -v git >/dev/null && git -C "$SOURCE_DIR" rev-parse --verify -q HEAD >/dev/null ||
  { echo "no git history here: skipped"; exit 77; }
source "$SOURCE_DIR/tests/programs/lib/scratch.sh"

fail() { echo "$*"; cat "$work/out" 2>/dev/null || true; exit 1; }
clone="$work/a clone"
git clone --quiet --no-hardlinks --no-checkout "$SOURCE_DIR" "$clone"
git -C "$clone" fetch --quiet origin HEAD
git -C "$clone" checkout --quiet --detach FETCH_HEAD
release="$clone/scripts/release.sh"
# The script as it is in this tree, committed in the clone if it has changed since.
if ! cmp -s "$SOURCE_DIR/scripts/release.sh" "$release"; then
  cp "$SOURCE_DIR/scripts/release.sh" "$release"
  git -C "$clone" -c user.name=test -c user.email=test@localhost commit --quiet -am "release.sh"
fi
mkdir "$clone/dist"
echo "the last release" >"$clone/dist/SHA256SUMS"
last_release_kept() { [[ "$(cat "$clone/dist/SHA256SUMS")" == "the last release" ]]; }

# A build that fails at its configure. Only where the release's packages are installed: the
# script would install them first.
read -ra packages < <(sed -n 's/^release_packages=(\(.*\))$/\1/p' "$SOURCE_DIR/scripts/setup.sh")
if dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | grep -vq 'install ok installed' ||
  (($(dpkg-query -W "${packages[@]}" 2>/dev/null | wc -l) != ${#packages[@]})); then
  echo "not all of ${packages[*]} installed: a failed build not tried"
else
  status=0
  "$release" -DAUGENSUMME_FONT="$work/no such font.psf.gz" >"$work/out" 2>&1 || status=$?
  # shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
  ((status != 0)) && grep -q "no such font" "$work/out" || fail "a build without its font: status $status"
  last_release_kept || fail "a failed build changed dist/"
  rm -rf "$clone/build-dist"
  echo "ok - a failed build (status $status) leaves dist/ as it was"
fi

echo "// a change" >>"$clone/src/app/main.cpp"
touch "$clone/src/app/new_part.cpp"
status=0
"$release" >"$work/out" 2>&1 || status=$?
((status == 1)) || fail "a tree with changes: status $status"
for part in "changes not committed" "src/app/main.cpp" "src/app/new_part.cpp" "--dirty"; do
  grep -q -- "$part" "$work/out" || fail "a tree with changes: no \"$part\" said"
done
last_release_kept || fail "a refused release changed dist/"
[[ ! -e "$clone/build-dist" ]] || fail "a refused release began to build"
echo "ok - a tree with changes is refused: $(head -n1 "$work/out")"

lock="$(git -C "$clone" rev-parse --absolute-git-dir)/augensumme-release.lock"
exec 8>>"$lock"
flock 8
# Not given the lock's descriptor, which would hold the lock as long as it runs.
"$release" >"$work/out" 2>&1 8>&- &
second=$!
pids+=("$second")
wait_until 60 grep -q "another release is being built in this clone" "$work/out" ||
  fail "a second release does not say it waits"
kill -0 "$second" 2>/dev/null || fail "a second release did not wait"
exec 8>&-
status=0
wait "$second" || status=$?
# Once the lock is free it goes on, here to the refusal of the changes.
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
((status == 1)) && grep -q "changes not committed" "$work/out" ||
  fail "the second release after the first: status $status"
echo "ok - a second release waits for the first: $(head -n1 "$work/out")"
