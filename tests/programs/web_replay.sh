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
while IFS=$'\t' read -r name keys clock tick _frames; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  args=(--keys "$keys" --clock "$clock" --tick-ms "$tick")
  "$build_dir/augensumme-replay" "${args[@]}" --raw "$work/native.raw" --throws "$work/native.txt"
  node "$web_replay" "${args[@]}" --raw "$work/web.raw" --throws "$work/web.txt"
  if cmp -s "$work/native.raw" "$work/web.raw" && cmp -s "$work/native.txt" "$work/web.txt"; then
    echo "ok - $name"
  else
    echo "not ok - $name: the web build's picture or throws differ from the desktop's"
    failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done <"$source_dir/tests/golden/scenarios.tsv"
((checked > 0)) || { echo "not ok - no scenarios found"; exit 1; }
echo "web replay: $((checked - failed)) of $checked scenarios match the desktop"
((failed == 0))
