#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the fuzz targets with the fuzz preset and fuzzes each on a copy of its seed corpus: the
# drawing command interpreter and whole game sessions. SECONDS (default 60) is the time of the
# whole run, split evenly between the targets. Exits non-zero when a fuzzer finds a fault.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$root/build-fuzz"  # the fuzz preset's folder
targets=(draw_commands session)
per_target=$((seconds / ${#targets[@]}))
((per_target > 0)) || per_target=1

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}" -j "$(nproc)"

# Inputs are short: a long command string full of fills, or a long key script of throws,
# would only slow the search down.
declare -A max_len=([draw_commands]=512 [session]=256)
for target in "${targets[@]}"; do
  work="$build/corpus-work/$target"
  mkdir -p "$work" "$build/fuzz-artifacts"
  cp -n "$root/fuzz/corpus/$target"/* "$work"/
  echo "== fuzz_$target for ${per_target} s"
  "$build/fuzz/fuzz_$target" -max_total_time="$per_target" -max_len="${max_len[$target]}" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" "$work"
done
