#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The real program in a real window under Xvfb: the title in its cells and colours, the board
# after the 180 throws of mode 3 (its static parts pixel for pixel as the replay tool draws
# them), the end prompt, a restart, a game of mode 2, and "n" ending with status 0.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
start_x_session

check_cells="$BUILD_DIR/tests/check_text_cells"
check_board="$BUILD_DIR/tests/check_board_picture"
read_numbers="$BUILD_DIR/tests/read_board_numbers"
"$BUILD_DIR/augensumme-replay" --keys 3 --raw "$WORK/board.raw"
"$BUILD_DIR/augensumme-replay" --keys 2 --raw "$WORK/board2.raw"

"$BUILD_DIR/augensumme" >/dev/null 2>"$WORK/program.err" &
program=$!
track "$program"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window"; exit 1; }

text_at() { "$check_cells" "$4" "$5" "$6" "$1" "$2" "$3" ffff55; }

until_shown text_at 3 5 "Zwei Würfel werden geworfen."
focus_window "$wid"
xdotool type 3
board() { "$check_board" "$1" "$2" "$3" "$WORK/board.raw"; }
until_shown board

xdotool key Escape
until_shown text_at 5 3 "Nochmals?  "
xdotool type j
until_shown text_at 3 5 "Zwei Würfel werden geworfen."
xdotool type 2
# Mode "2" waits for its first key under the key-prompt sign, with no throw made yet.
board_waiting() { "$check_board" "$1" "$2" "$3" "$WORK/board2.raw"; }
until_shown board_waiting
xdotool key space
# One key, one throw: the counter reads 1 and the counts add up to it.
one_throw() {
  local throws counts sum=0
  read -r throws counts < <("$read_numbers" "$@") || return 1
  for c in $counts; do sum=$((sum + c)); done
  echo "after one key: $throws throw, counts $counts"
  [[ "$throws" == 1 && "$sum" == 1 ]]
}
until_shown one_throw
until_shown board_waiting
xdotool key Escape
until_shown text_at 5 3 "Nochmals?  "
xdotool type n

until_ended "$program" || { echo "the program did not end on \"n\""; exit 1; }
status=0
wait "$program" || status=$?
echo "exit status $status"
[[ $status -eq 0 ]] || { cat "$WORK/program.err"; exit 1; }
