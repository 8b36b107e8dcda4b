#!/usr/bin/env bash
# Builds the fuzz targets with clang and fuzzes the drawing command interpreter for SECONDS
# (default 60) on a copy of the seed corpus. Exits non-zero when the fuzzer finds a fault.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
work="$build/corpus-work/draw_commands"

CXX=clang++ cmake -S "$root" -B "$build" -DAUGENSUMME_FUZZ=ON -DAUGENSUMME_WINDOW=OFF \
  -DAUGENSUMME_BENCH=OFF -DAUGENSUMME_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_draw_commands -j "$(nproc)"

mkdir -p "$work" "$build/fuzz-artifacts"
cp -n "$root"/fuzz/corpus/draw_commands/* "$work"/
# Inputs are short strings; a long one full of fills would only slow the search down.
"$build/fuzz/fuzz_draw_commands" -max_total_time="$seconds" -max_len=512 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" "$work"
