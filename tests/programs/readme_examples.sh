#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The replay tool's examples run exactly as the README and the manual page write them, taken
# from their own text, so that the documents cannot drift from the tool: every command ends
# with status 0 and makes what the text around it promises.
set -euo pipefail
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
readme=${README:-$source_dir/README.md}
manual=${MANUAL:-$source_dir/packaging/augensumme-replay.1}
for tool in convert compare identify; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool (imagemagick) is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "not ok - $*"; failed=$((failed + 1)); }

# The README's commands: the lines of its sh blocks that run the replay tool or join its frames.
mapfile -t readme_commands < <(awk '
  /^```sh$/ { in_block = 1; next }
  /^```/ { in_block = 0; next }
  in_block && ($1 == "build/augensumme-replay" || $1 == "convert") { print }
' "$readme")
# The manual's examples: its .EX blocks, with roff escapes undone and continued lines joined.
mapfile -t manual_commands < <(awk '
  /^\.EX/ { in_block = 1; next }
  /^\.EE/ { in_block = 0; next }
  in_block {
    line = $0
    gsub(/\\-/, "-", line)
    continued = sub(/[ ]*\\e$/, " ", line)
    gsub(/\\e/, "\\", line)
    held = held line
    if (!continued) { print held; held = "" }
  }
' "$manual")
replays=0
for line in "${readme_commands[@]}" "${manual_commands[@]}"; do
  [[ "$line" == *augensumme-replay* ]] && replays=$((replays + 1))
done
((replays >= 5)) || { echo "not ok - only $replays replay examples found in the documents"; exit 1; }

run_in() {
  local dir=$1 line=$2 err
  echo "# $line"
  if ! err=$(cd "$dir" && PATH="$build_dir:$PATH" bash -euc "$line" 2>&1); then
    fail "$line: $err"
  fi
}

# The README writes build/augensumme-replay from the top of a clone.
mkdir "$work/readme"
ln -s "$build_dir" "$work/readme/build"
for line in "${readme_commands[@]}"; do run_in "$work/readme" "$line"; done
mkdir "$work/manual"
for line in "${manual_commands[@]}"; do run_in "$work/manual" "$line"; done

same_picture() {  # same_picture A B: every pixel alike
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ "$differing" == 0 ]]
}
size_of() { identify -format '%wx%h' "$1" 2>/dev/null || echo none; }

golden=$source_dir/tests/golden
cd "$work/readme"
# "The board after the 180 throws of mode 3 at half past nine, with the list of the throws".
for board in board.png ../manual/board.png; do
  if ! same_picture "$board" "$golden/mode3_board.png"; then
    fail "$board is not the board after the 180 throws of mode 3"
  fi
done
for throws in throws.txt ../manual/throws.txt; do
  [[ -f "$throws" && $(wc -l <"$throws") == 180 ]] || fail "$throws does not list 180 throws"
done
[[ $(size_of ten-throws.png) == 640x480 ]] || fail "ten-throws.png is no 640 x 480 picture"
same_picture ten-throws.png board.png && fail "ten-throws.png shows the mode 3 board"
frames=(frames/frame-*.png)
((${#frames[@]} >= 3)) || fail "frames/ holds ${#frames[@]} frames"
gif_frames=$(identify one-throw.gif 2>/dev/null | wc -l)
[[ "$gif_frames" == "${#frames[@]}" ]] || fail "one-throw.gif has $gif_frames of ${#frames[@]} frames"
cd "$work/manual"
[[ $(size_of title.png) == 640x480 ]] || fail "title.png is no 640 x 480 picture"
[[ -f frames/frame-00001.png ]] || fail "the manual's frames are missing"

((failed == 0)) || exit 1
echo "ok - the replay examples of the README and the manual page, as written"
