#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Started with its standard descriptors closed, the real program under Xvfb has /dev/null on
# descriptors 0, 1 and 2, so that the X connection never takes one of them and nothing written
# to standard error goes into the X stream; the window shows the title and the game runs.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x "$BUILD_DIR/augensumme" ]] || { echo "no window program built: skipped"; exit 77; }
start_x_session 1024x768
"$BUILD_DIR/augensumme" <&- >&- 2>&- &
program=$!
track "$program"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window"; exit 1; }
title_screen() { "$BUILD_DIR/tests/check_text_cells" "$1" "$2" "$3" 3 5 \
  "Zwei Würfel werden geworfen." ffff55; }
until_shown title_screen >/dev/null
for fd in 0 1 2; do
  target=$(readlink "/proc/$program/fd/$fd")
  [[ "$target" == /dev/null ]] || { echo "descriptor $fd is $target"; exit 1; }
done
sockets=$(find "/proc/$program/fd" -lname 'socket:*' -printf '%f ')
[[ -n "$sockets" ]] || { echo "no X connection found"; exit 1; }
focus_window "$wid"
xdotool type 3
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool type n
until_ended "$program" || { echo "the program did not end on \"n\""; exit 1; }
wait "$program" || { echo "exit status $?"; exit 1; }
echo "ok - started with 0, 1 and 2 closed: each is /dev/null, the X connection on descriptor" \
  "$sockets; the game runs and ends with status 0"
