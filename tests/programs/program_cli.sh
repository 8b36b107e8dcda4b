#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The program's command line, with no display at all: --help and --version answer on
# standard output and exit 0 without opening a window; an unknown option or an argument gets
# one line on standard error and exit status 2.
set -euo pipefail
program="$BUILD_DIR/augensumme"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY

run() {
  status=0
  "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
}

run --help
[[ $status -eq 0 ]] || { echo "--help: exit status $status"; cat "$work/err"; exit 1; }
[[ ! -s "$work/err" ]] || { echo "--help wrote to standard error:"; cat "$work/err"; exit 1; }
for part in "usage: augensumme" --fullscreen --version Alt+Enter PrtSc "xdg-user-dir PICTURES"; do
  grep -qF -- "$part" "$work/out" || { echo "--help does not mention $part"; exit 1; }
done

run --version
[[ $status -eq 0 && "$(cat "$work/out")" =~ ^augensumme\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
  { echo "--version: status $status, '$(cat "$work/out")'"; exit 1; }

for bad in --bogus -x extra.png; do
  run "$bad"
  [[ $status -eq 2 ]] || { echo "$bad: exit status $status, expected 2"; exit 1; }
  [[ ! -s "$work/out" ]] || { echo "$bad wrote to standard output"; exit 1; }
  # shellcheck disable=SC2015  # the message is meant for either failing
  [[ $(wc -l <"$work/err") -eq 1 ]] && grep -qF -- "$bad" "$work/err" ||
    { echo "$bad: expected one line naming it, got:"; cat "$work/err"; exit 1; }
done

# A full standard output is a failure, not a silent success.
if [[ -w /dev/full ]]; then
  status=0
  "$program" --help >/dev/full 2>"$work/err" || status=$?
  [[ $status -ne 0 ]] || { echo "--help into a full disk reported success"; exit 1; }
fi
echo "--help, --version and bad options answer as they should"
