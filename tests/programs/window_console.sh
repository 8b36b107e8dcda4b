#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The console on a real window: under Xvfb with a window manager, the demo program writes
# "Zwei Würfel" in yellow at row 3, column 5 and shows typed keys on row 5. Screenshots of the
# window must show each cell's font glyph in its colour at the window's scale, centred on
# black, also after a resize; a polite close must end the program with status 0.
set -euo pipefail

source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
demo="$BUILD_DIR/tests/console_window_demo"
check="$BUILD_DIR/tests/check_text_cells"
start_x_session
work=$WORK
# Standard output on /dev/null: a device, so the text goes to the window, not redirected.
"$demo" >/dev/null 2>"$work/demo.err" &
demo_pid=$!
track "$demo_pid"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window"; cat "$work/demo.err"; exit 1; }

# Checks TEXT at ROW, COLUMN in the window's picture, waiting while it settles.
# ROW COLUMN TEXT COLOUR BORDER IMAGE WIDTH HEIGHT; BORDER is empty or --black-border.
text_cells() { "$check" "$6" "$7" "$8" "$1" "$2" "$3" "$4" ${5:+"$5"}; }
expect_text() {
  local row=$1 column=$2 text=$3 colour=$4 border=${5:-}
  until_shown text_cells "$row" "$column" "$text" "$colour" "$border" && return 0
  echo "the window does not show \"$text\" at row $row, column $column in #$colour"
  return 1
}

read -r width height < <(xdotool getwindowgeometry --shell "$wid" |
  awk -F= '/WIDTH/{w=$2} /HEIGHT/{h=$2} END{print w, h}')
echo "window $width x $height"
[[ "$width" == 1280 && "$height" == 960 ]] || { echo "expected the picture at scale 2"; exit 1; }

expect_text 3 5 "Zwei Würfel" ffff55 --black-border

# Each key once, whether it comes as text, as a key without a character or both.
focus_window "$wid"
xdotool key x
expect_text 5 5 "Taste 78   (1)" ffff55
xdotool key Right
expect_text 5 5 "Taste 00 4D(2)" ffff55
xdotool key ctrl+c
expect_text 5 5 "Taste 03   (3)" ffff55
xdotool key alt+x
expect_text 5 5 "Taste 00 2D(4)" ffff55
xdotool key shift+a
expect_text 5 5 "Taste 41   (5)" ffff55
xdotool key KP_Left
expect_text 5 5 "Taste 00 4B(6)" ffff55
# A German layout, so that ü has a key of its own (typing a character without one races
# with the remapping xdotool does for it).
if command -v setxkbmap >/dev/null && setxkbmap de 2>/dev/null; then
  sleep 0.2
  xdotool type "ü"
  expect_text 5 5 "Taste 81   (7)" ffff55
else
  unchecked="setxkbmap cannot set a German layout: the umlaut key was not checked"
fi

# A larger window keeps scale 2 and centres the picture on black.
xdotool windowsize --sync "$wid" 1500 1000
expect_text 3 5 "Zwei Würfel" ffff55 --black-border

wmctrl -i -c "$wid"
status=0
until_ended "$demo_pid" || { echo "did not end when its window was closed"; exit 1; }
wait "$demo_pid" || status=$?
echo "exit status $status"
[[ "$status" == 0 ]] || { cat "$work/demo.err"; exit 1; }
# Everything else passed, but a case left unchecked is no pass.
[[ -z "${unchecked:-}" ]] || { echo "$unchecked: skipped"; exit 77; }
