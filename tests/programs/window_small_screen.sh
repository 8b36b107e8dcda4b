#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# On a 640 x 480 screen the window at 640 x 480 and its frame would not fit: the real program
# under Xvfb with openbox opens at the largest size whose window and frame fit the work area,
# the picture area-averaged, and the whole frame on the screen.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x "$BUILD_DIR/augensumme" ]] || { echo "no window program built: skipped"; exit 77; }
command -v xwininfo >/dev/null || { echo "skipped: xwininfo is not installed"; exit 77; }
start_x_session 640x480
"$BUILD_DIR/augensumme-replay" --keys '' --raw "$WORK/title.raw"
"$BUILD_DIR/augensumme" </dev/null >/dev/null 2>"$WORK/program.err" &
program=$!
track "$program"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window"; cat "$WORK/program.err"; exit 1; }

# The window's place and size, and its frame (left, right, top, bottom).
geometry() {
  xwininfo -id "$wid" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' |
    tr '\n' ' '
  xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/^.*= //p' | tr -d ','
}
framed_on_screen() {
  read -r x y w h left right top bottom < <(geometry) || return 1
  [[ -n "${bottom:-}" ]] && ((top > 0 && x - left >= 0 && y - top >= 0 &&
    x + w + right <= 640 && y + h + bottom <= 480))
}
wait_until 60 framed_on_screen ||
  { echo "the window and its frame do not fit the screen: $(geometry)"; exit 1; }
read -r x y w h left right top bottom < <(geometry)
((w * 3 == h * 4 || (w * 3 - h * 4) ** 2 < 16)) || { echo "the window is ${w}x$h, not 4:3"; exit 1; }
((w >= 640 - left - right - 4 || h >= 480 - top - bottom - 4)) ||
  { echo "the window ${w}x$h is smaller than the screen allows"; exit 1; }
area() { "$BUILD_DIR/tests/check_scaled_picture" "$@" "$WORK/title.raw" area 0; }
until_shown area
echo "ok - on a 640x480 screen: a ${w}x$h window at $x,$y with its frame ($left $right $top" \
  "$bottom) on the screen, the title area-averaged"
