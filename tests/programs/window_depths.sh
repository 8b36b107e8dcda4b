#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window on X displays of depth 8 (a colour map), 16, 24 and 30 (a deep-colour monitor,
# where the window is made on a 32-bit visual): the board of mode "2" is shown at scale 2
# exactly as the replay tool draws it: in its exact colours, and at depth 16, which has not
# got them, each pixel in the nearest colour the display has.
#   window_depths.sh [DEPTH]   one depth; all four without
set -euo pipefail
if (($# == 0)); then
  for depth in 8 16 24 30; do bash "$0" "$depth"; done
  exit 0
fi
depth=$1
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
program="$BUILD_DIR/augensumme"
[[ -x "$program" ]] || { echo "no window program built: skipped"; exit 77; }
start_x_session 1600x1200 "$depth"
root_depth=$(xwininfo -root | awk '/Depth:/ {print $2}')
[[ "$root_depth" == "$depth" ]] || { echo "depth $depth: the display has depth $root_depth"; exit 1; }

"$program" </dev/null >/dev/null 2>"$WORK/program.err" &
pid=$!
track "$pid"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "depth $depth: no window"; exit 1; }
focus_window "$wid"
xdotool type 2
"$BUILD_DIR/augensumme-replay" --keys 2 --png "$WORK/replay.png"
# The picture at scale 2 centred in a 1280 x 960 window, and the 16 colours to map onto.
convert -size 1280x960 xc:black \( "$WORK/replay.png" -scale 200% \) -geometry +0+0 -composite \
  "$WORK/expected.png"
colours=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
  555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
convert "${colours[@]/#/xc:#}" +append "$WORK/palette.png"
shows_replay() {
  import -window "$wid" "$WORK/shot.png" 2>/dev/null || return 1
  if [[ "$depth" == 16 ]]; then
    convert "$WORK/shot.png" +dither -remap "$WORK/palette.png" "$WORK/shot.mapped.png"
  else
    cp "$WORK/shot.png" "$WORK/shot.mapped.png"
  fi
  [[ "$(identify -format '%w %h' "$WORK/shot.png")" == "1280 960" ]] || return 1
  differ=$(compare -metric AE "$WORK/shot.mapped.png" "$WORK/expected.png" null: 2>&1 || true)
  [[ "$differ" == 0 ]]
}
wait_until -e 0.2 60 shows_replay ||
  { echo "depth $depth: ${differ:-no} pixels differ from the replay picture"; exit 1; }
visual=$(xwininfo -id "$wid" | awk '/Depth:/ {print $2}')
echo "depth $depth: the window (a visual of depth $visual) shows the replay tool's board"
