#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The web build's services give the desktop's pictures and throws: the golden scenarios run
# under node on the headless host and are compared with the native replay's output.
set -euo pipefail
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
for tool in emcc node; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
"$source_dir/tests/web/build.sh" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
web_replay=$source_dir/build-web/web/augensumme-web-replay.js
failed=0
checked=0
# The golden scenarios, then the seeded sound dice (the same seed, the same throws in both
# builds) and the program's dice waiting for the clock at readings 1 ms apart.
extra=$'fair_dice_mode3\t3          \t08:30:00.00\t0\t20270102\nfair_dice_mode2\t2    \t19:58:00.00\t10\t9007199254740991\nmode3_fast_clock\t3  \t08:30:00.00\t1\t'
while IFS=$'\t' read -r name keys clock tick seed; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  args=(--keys "$keys" --clock "$clock" --tick-ms "$tick")
  [[ "$seed" =~ ^[0-9]+$ ]] && args+=(--fair-dice "$seed")
  "$build_dir/augensumme-replay" "${args[@]}" --raw "$work/native.raw" --throws "$work/native.txt"
  node "$web_replay" "${args[@]}" --raw "$work/web.raw" --throws "$work/web.txt"
  if cmp -s "$work/native.raw" "$work/web.raw" && cmp -s "$work/native.txt" "$work/web.txt"; then
    echo "ok - $name"
  else
    echo "not ok - $name: the web build's picture or throws differ from the desktop's"
    failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done < <(cat "$source_dir/tests/golden/scenarios.tsv"; echo "$extra")
((checked > 0)) || { echo "not ok - no scenarios found"; exit 1; }
echo "web replay: $((checked - failed)) of $checked scenarios match the desktop"
((failed == 0))
