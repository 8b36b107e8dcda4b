#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, then builds and runs the whole test suite twice: a normal build and
# one under AddressSanitizer and UndefinedBehaviorSanitizer; then builds as packagers do and
# runs the unit tests there, and fuzzes. Fails on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)

for preset in default asan; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== tests: $preset"
  ctest --preset "$preset" -j "$jobs"
done

# Packagers build without the presets: no -Werror, their own optimisation and hardening flags.
# Each of these builds the whole tree, must do so without a single warning, and passes the unit
# tests (the programs' tests ran above already).
packager_build() {  # NAME CMAKE-ARGUMENTS...
  local dir="build-$1"
  shift
  echo "== build: $dir"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" 2>&1 | tee "$dir/build.log"
  if grep -q 'warning:' "$dir/build.log"; then
    echo "$dir: the build gave warnings"
    exit 1
  fi
  echo "== unit tests: $dir"
  ctest --test-dir "$dir" -j "$jobs" -E '^program\.' --output-on-failure
}
packager_build plain-release -DCMAKE_BUILD_TYPE=Release
# As Debian's cmake helper does it: the build type None, CPPFLAGS joined to the compiler flags.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" packager_build debian-flags -DCMAKE_BUILD_TYPE=None

if [[ -x fuzz/run.sh ]]; then
  echo "== fuzzing"
  fuzz/run.sh "${FUZZ_SECONDS:-60}"
fi
