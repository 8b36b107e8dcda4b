#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, checks the sources (SPDX lines, clang-format, clang-tidy, and the
# page's and the scripts' checkers), then builds the program and the page and runs the whole
# test suite, and the program's tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (the page is the same there: its tests run once); then builds as
# packagers do and runs the unit tests there, fuzzes, and builds the release twice to see it
# come out the same.
# Every stage runs even when one before it failed; the summary at the end names the failures,
# and the status is 1 when there was one.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The stages, in the order they run. Each is a name and a command; add one with one line.
stages() {
  stage "setup" scripts/setup.sh --tests
  stage "sources: SPDX lines" scripts/check_spdx.sh
  stage "sources: clang-format" scripts/lint.sh format
  stage "page: ESLint" scripts/lint.sh eslint
  stage "page: types" scripts/lint.sh types
  stage "page: Prettier" scripts/lint.sh prettier
  stage "scripts: shellcheck" scripts/lint.sh shellcheck
  stage "build: default" preset_build default
  stage "sources: clang-tidy" scripts/lint.sh tidy build
  stage "build: web" tests/web/build.sh
  stage "tests: default" preset_tests default
  stage "build: asan" preset_build asan
  stage "tests: asan" preset_tests asan -LE page
  stage "packager build: plain-release" packager_build plain-release -DCMAKE_BUILD_TYPE=Release
  stage "packager build: debian-flags" debian_flags_build
  stage "fuzzing" fuzz/run.sh "${FUZZ_SECONDS:-60}"
  stage "release: reproducible" scripts/release.sh --check
}

preset_build() {  # PRESET
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

# A failed test run names its failed tests again in the summary, with what each printed last:
# a log cut to its end still says which test failed and why.
preset_tests() {  # PRESET [CTEST-ARGUMENTS...]
  local status=0 dir
  ctest --preset "$1" -j "$jobs" "${@:2}" || status=$?
  if ((status != 0)); then
    dir=build
    [[ $1 == default ]] || dir="build-$1"
    failed_tests "$dir" >>"$details"
  fi
  return "$status"
}

failed_tests() {  # BUILD-DIR
  local list="$1/Testing/Temporary/LastTestsFailed.log" log="$1/Testing/Temporary/LastTest.log"
  [[ -f $list ]] || return 0
  local name
  while IFS=: read -r _ name; do
    echo "  failed: $name"
    # the test's own lines that say what went wrong, from the log of the whole run
    awk -v name="$name" '
      $0 ~ "^[0-9]+/[0-9]+ Test: " name "$" {found = 1; next}
      found && /^Output:$/ {found = 0; inside = 1; next}
      inside && /^<end of output>$/ {inside = 0}
      inside && !/^ok / && /(not ok|Failure|FAILED|rror|not within)/ {print "    " $0}
    ' "$log" | head -n 8
  done <"$list"
}

# Packagers build without the presets: no -Werror, their own optimisation and hardening flags.
# Each of these builds the whole tree, must do so without a single warning, and passes the unit
# tests (the programs' tests ran above already).
packager_build() {  # NAME CMAKE-ARGUMENTS...
  local dir="build-$1"
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" 2>&1 | tee "$dir/build.log"
  if grep -q 'warning:' "$dir/build.log"; then
    echo "$dir: the build gave warnings"
    return 1
  fi
  echo "== unit tests: $dir"
  ctest --test-dir "$dir" -j "$jobs" -E '^program\.' --output-on-failure --no-tests=error
}

# As Debian's cmake helper does it: the build type None, CPPFLAGS joined to the compiler flags.
debian_flags_build() {
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" packager_build debian-flags -DCMAKE_BUILD_TYPE=None
}

# A stage runs in a subshell of its own with errexit on, so its first failing command ends it
# (a function called as a condition would run on past failures), and the next stage runs.
results=()
failed=()
details=$(mktemp)
trap 'rm -f "$details"' EXIT
stage() {  # NAME COMMAND...
  local name=$1 start=$SECONDS status=0
  shift
  echo
  echo "== $name"
  set +e
  (set -euo pipefail; "$@")
  status=$?
  set -e
  local took="$((SECONDS - start)) s"
  if ((status == 0)); then
    results+=("passed  $(printf '%6s' "$took")  $name")
  else
    results+=("FAILED  $(printf '%6s' "$took")  $name (status $status)")
    failed+=("$name")
  fi
}

stages
echo
echo "== summary"
printf '%s\n' "${results[@]}"
cat "$details"
if ((${#failed[@]} > 0)); then
  # shellcheck disable=SC2001  # a list joined with ", ": sed reads plainer than an expansion here
  echo "${#failed[@]} of ${#results[@]} stages failed: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')"
  exit 1
fi
echo "all ${#results[@]} stages passed"
