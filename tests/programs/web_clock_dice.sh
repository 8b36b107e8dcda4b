#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's copy of the program's dice throws what the program throws: mode 3's run of the
# replay tool at the hours the lesson shows, midnight included, against the page's module;
# with a clock that moves a hundredth per reading, and slower than the throws (1, 3 and 7 ms
# per reading), where the rule of one throw per clock reading makes a throw read again.
set -euo pipefail
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
command -v node >/dev/null || { echo "skipped: node is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for clock in 01:58:00.00 03:00:00.00 06:28:00.00 08:30:00.00 09:58:00.00 19:58:00.00 \
             23:59:59.00; do
  for tick in 10 1 3 7; do
    "$build_dir/augensumme-replay" --keys 3 --clock "$clock" --tick-ms "$tick" \
      --throws "$work/t.txt"
    echo -n "tick $tick ms: "
    node "$source_dir/tests/web/clock_dice_check.mjs" "$work/t.txt" "$clock" "$tick"
  done
done
