#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Window faults on the real program under Xvfb with a window manager:
#  - a polite close (the window manager's close request) at the menu, during a pause of mode
#    "1", at a key wait, at the end prompt and at a fatal error's key prompt ends the program
#    with status 0 and leaves nothing of it running;
#  - resizing the window very small and very large, and minimising and restoring it, keep the
#    picture: afterwards the window shows exactly the replay tool's picture at scale 2;
#  - a burst of several hundred keys at a key wait of mode "2" gives one throw per key taken
#    (the throw counter equals the sum of the counts) and no crash.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x "$BUILD_DIR/augensumme" ]] || { echo "no window program built: skipped"; exit 77; }
start_x_session

check_cells="$BUILD_DIR/tests/check_text_cells"
read_numbers="$BUILD_DIR/tests/read_board_numbers"
replay="$BUILD_DIR/augensumme-replay"

# Starts CMD in a session of its own, so that anything it leaves running can be found.
start() {
  setsid "$@" </dev/null >/dev/null 2>"$WORK/program.err" &
  pid=$!
  track "$pid"
  wid=$(find_window Augensumme)
  [[ -n "$wid" ]] || { echo "no window"; exit 1; }
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
}


text_at() { "$check_cells" "$5" "$6" "$7" "$1" "$2" "$3" "$4"; }
all_black() { [[ "$(convert "$WORK/shot.png" -format '%[max]' info:)" == 0 ]]; }
# The whole window is the replay tool's picture after KEYS, at the largest whole-number scale
# that fits, centred on black.
replay_picture() {
  local scale=$(($3 / 640 < $4 / 480 ? $3 / 640 : $4 / 480))
  ((scale >= 1)) || { echo "window $3 x $4 is smaller than the picture"; return 1; }
  "$replay" --keys "$1" --png "$WORK/replay.png"
  convert -size "$3x$4" xc:black \( "$WORK/replay.png" -scale "$((scale * 100))%" \) \
    -geometry "+$((($3 - 640 * scale) / 2))+$((($4 - 480 * scale) / 2))" -composite \
    "$WORK/expected.png"
  local differ
  differ=$(compare -metric AE "$WORK/shot.png" "$WORK/expected.png" null: 2>&1 || true)
  echo "window $3 x $4 at scale $scale: $differ pixels differ from the replay picture"
  [[ "$differ" == 0 ]]
}

# Closes the window politely; the program must end within a minute with status 0, and
# nothing may be left in its session.
close_and_expect_end() {
  # A close sent before the window manager has taken the new window on is lost, as a click
  # on a window not yet drawn would be: ask again each second, as a person would.
  local asked=0
  closed() {
    if (($(clock_ms) - asked >= 1000)); then
      wmctrl -i -c "$wid" 2>/dev/null || true
      asked=$(clock_ms)
    fi
    has_ended "$pid"
  }
  if ! wait_until 60 closed; then
    echo "$1: the program did not end when its window was closed"
    exit 1
  fi
  local status=0
  wait "$pid" || status=$?
  [[ "$status" == 0 ]] || { echo "$1: exit status $status"; cat "$WORK/program.err"; exit 1; }
  if pgrep -s "$pid" >/dev/null; then
    echo "$1: left running:"; pgrep -a -s "$pid"; exit 1
  fi
  echo "$1: closing the window ends the program with status 0, nothing left running"
}

title=(3 5 "Zwei Würfel werden geworfen." ffff55)

start "$BUILD_DIR/augensumme"
until_shown text_at "${title[@]}"
close_and_expect_end "menu"

# Mode "1" begins its board with a pause of two seconds on the cleared screen.
start "$BUILD_DIR/augensumme"
until_shown text_at "${title[@]}"
xdotool type 1
until_shown all_black
close_and_expect_end "pause of mode 1"

start "$BUILD_DIR/augensumme"
until_shown text_at "${title[@]}"
xdotool type 2
until_shown replay_picture 2
close_and_expect_end "key wait"

start "$BUILD_DIR/augensumme"
until_shown text_at "${title[@]}"
xdotool type 2
until_shown replay_picture 2
xdotool key Escape
until_shown replay_picture '2\e'
close_and_expect_end "end prompt"

start "$BUILD_DIR/tests/fatal_error_window_demo"
until_shown text_at 6 1 "Beliebige Taste zum Fortsetzen drücken" ffffff
close_and_expect_end "fatal error's key prompt"

# Resizing, minimising and restoring at a key wait of mode "2".
start "$BUILD_DIR/augensumme"
until_shown text_at "${title[@]}"
xdotool type 2
until_shown replay_picture 2
# A window larger than the screen is only partly seen, so the picture is checked once the
# window is large but still fits on the screen.
for size in "64 48" "3 2" "4000 3000" "1500 1100"; do
  # shellcheck disable=SC2086
  xdotool windowsize --sync "$wid" $size 2>/dev/null || xdotool windowsize "$wid" $size
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "the program ended after resizing to $size"; exit 1; }
  screenshot "$wid" "$WORK/resized" >/dev/null || true
done
xdotool windowmove --sync "$wid" 0 0 2>/dev/null || true
until_shown replay_picture 2
echo "very small and very large sizes: still running, the board centred at the largest size"
xdotool windowsize --sync "$wid" 1280 960
until_shown replay_picture 2
[[ "$width $height" == "1280 960" ]] || { echo "window $width x $height, not 1280 x 960"; exit 1; }
xdotool windowminimize --sync "$wid"
sleep 0.5
kill -0 "$pid" 2>/dev/null || { echo "the program ended when minimised"; exit 1; }
wmctrl -i -a "$wid"
until_shown replay_picture 2
echo "after resizing back and after minimising and restoring: the replay tool's picture"

# A burst of keys as fast as xdotool types them.
keys=400
xdotool type --delay 0 "$(head -c "$keys" /dev/zero | tr '\0' x)"
settled() {
  cmp -s "$WORK/shot.rgb" "$WORK/last.rgb" && "$read_numbers" "$@" >"$WORK/numbers"
  local status=$?
  cp "$WORK/shot.rgb" "$WORK/last.rgb"
  return $status
}
touch "$WORK/last.rgb"
sleep 1
until_shown settled
read -r throws counts < <(cat "$WORK/numbers")
sum=0
for c in $counts; do sum=$((sum + c)); done
echo "$keys keys typed: $throws throws, $((keys - throws)) keys dropped; counts $counts"
kill -0 "$pid" 2>/dev/null || { echo "the program ended during the burst"; exit 1; }
[[ "$sum" == "$throws" ]] || { echo "the counts add up to $sum, not $throws"; exit 1; }
((throws >= 16 && throws <= keys)) || { echo "$throws throws for $keys keys"; exit 1; }
close_and_expect_end "key wait after the burst"
