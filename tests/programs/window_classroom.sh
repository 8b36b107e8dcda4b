#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The keys outside the game, on the real program under Xvfb on a 1024 x 768 screen:
#  - PrtSc at the title and at the end prompt writes into the XDG pictures folder a PNG
#    identical to the replay tool's --png of the same screen, and the title says so for three
#    seconds;
#  - Alt+Enter goes fullscreen, where the picture is the sharp-bilinear scaling of the
#    replay's picture (1.6x), and back to the window at 1x; --fullscreen starts there;
#  - a window of 400 x 300 shows the area-averaged reduction, and none can be made smaller
#    than 320 x 240;
#  - PrtSc into a read-only folder says so in the title, writes nothing, and the game goes on.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x "$BUILD_DIR/augensumme" ]] || { echo "no window program built: skipped"; exit 77; }
command -v xprop >/dev/null || { echo "skipped: xprop is not installed"; exit 77; }
start_x_session_own_print 1024x768

replay="$BUILD_DIR/augensumme-replay"
check_cells="$BUILD_DIR/tests/check_text_cells"
check_scaled="$BUILD_DIR/tests/check_scaled_picture"
"$replay" --keys '' --png "$WORK/title.png" --raw "$WORK/title.raw"
"$replay" --keys '3\e' --png "$WORK/end_prompt.png"

# A home of its own whose user-dirs.dirs names the pictures folder, as xdg-user-dirs writes it.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME/Bilder" "$XDG_CONFIG_HOME"
pictures_in() { echo "XDG_PICTURES_DIR=\"$1\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"; }
# shellcheck disable=SC2016  # the folder as the user writes it, unexpanded
pictures_in '$HOME/Bilder'

"$BUILD_DIR/augensumme" </dev/null >/dev/null 2>"$WORK/program.err" &
program=$!
track "$program"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window"; cat "$WORK/program.err"; exit 1; }

fail() { echo "$*"; cat "$WORK/check.log" 2>/dev/null || true; exit 1; }
text_at() { "$check_cells" "$4" "$5" "$6" "$1" "$2" "$3" "$7"; }
title_screen() { text_at 3 5 "Zwei Würfel werden geworfen." "$@" ffff55; }
end_prompt() { text_at 5 3 "Nochmals?  " "$@" ffff55; }
sharp() { "$check_scaled" "$@" "$WORK/title.raw" sharp 1; }
area() { "$check_scaled" "$@" "$WORK/title.raw" area 0; }
window_title() { xprop -id "$wid" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
# The window's title matches the pattern.
# shellcheck disable=SC2053  # the title is a glob pattern on purpose
titled() { [[ "$(window_title)" == $1 ]]; }
until_title() { wait_until 60 titled "$1" || fail "window title '$(window_title)', expected $1"; }
size_of() { xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p'; }
fullscreen() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
sized() { [[ "$(size_of)" == "$1" ]]; }
fullscreen_at() { fullscreen && sized "$1"; }
windowed_at() { ! fullscreen && sized "$1"; }

until_shown title_screen
focus_window "$wid"

# PrtSc at the title.
pressed_at=$(date +%s%N)
xdotool key Print
until_title 'Bild gespeichert: ~/Bilder/augensumme-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].png'
saved="$HOME/$(window_title | sed 's|^Bild gespeichert: ~/||')"
cmp "$saved" "$WORK/title.png" || fail "the picture saved at the title is not the replay's"
until_title Augensumme
# The message goes three seconds after the save, which comes after the key; seeing it go may
# take a while longer on a busy machine.
held_ms=$((($(date +%s%N) - pressed_at) / 1000000))
echo "PrtSc at the title: $(basename "$saved"), the title back after ${held_ms} ms"
((held_ms >= 2900 && held_ms < 10000)) || fail "the title held the message for $held_ms ms"

# Alt+Enter: fullscreen at 1.6x, sharp; and back.
xdotool key alt+Return
wait_until 60 fullscreen_at 1024x768 || true
fullscreen || fail "Alt+Enter did not make the window fullscreen"
[[ "$(size_of)" == 1024x768 ]] || fail "fullscreen window is $(size_of)"
until_shown sharp
xdotool key alt+Return
wait_until 60 windowed_at 640x480 || true
! fullscreen || fail "a second Alt+Enter did not leave fullscreen"
until_shown title_screen

# Smaller than the picture: area averaged; never below 320 x 240.
xdotool windowsize --sync "$wid" 400 300 || true
wait_until 60 sized 400x300 || fail "window is $(size_of), not 400x300"
until_shown area
xdotool windowsize "$wid" 100 80 || true
sleep 0.5
read -r w h < <(size_of | tr x ' ')
(( w >= 320 && h >= 240 )) || fail "the window became ${w}x${h}, below 320x240"
echo "smallest window ${w}x${h}"
xdotool windowsize --sync "$wid" 640 480 || true

# PrtSc at the end prompt.
xdotool type 3
sleep 0.5
xdotool key Escape
until_shown end_prompt
xdotool key Print
until_title 'Bild gespeichert: ~/Bilder/augensumme-*.png'
saved="$HOME/$(window_title | sed 's|^Bild gespeichert: ~/||')"
cmp "$saved" "$WORK/end_prompt.png" || fail "the picture saved at the end prompt is not the replay's"
echo "PrtSc at the end prompt: $(basename "$saved")"

# A read-only folder: /proc takes no new files, not even from root.
if [[ $(id -u) -eq 0 ]]; then
  read_only=/proc
else
  read_only="$WORK/read-only"
  mkdir "$read_only"
  chmod 555 "$read_only"
fi
pictures_in "$read_only"
# shellcheck disable=SC2012  # only the count of names is used
before=$(ls "$HOME/Bilder" | wc -l)
xdotool key Print
until_title 'Bild nicht gespeichert: *'
echo "into a read-only folder: $(window_title)"
# shellcheck disable=SC2012  # only the count of names is used
[[ $(ls "$HOME/Bilder" | wc -l) -eq $before ]] || fail "a picture went elsewhere"
kill -0 "$program" 2>/dev/null || fail "the program ended after a failed save"
xdotool type j
until_shown title_screen
xdotool type 2
sleep 0.3
xdotool key Escape
until_shown end_prompt
xdotool type n
until_ended "$program" || fail "the program did not end on \"n\""
status=0
wait "$program" || status=$?
[[ $status -eq 0 ]] || { cat "$WORK/program.err"; fail "exit status $status"; }

# --fullscreen starts that way; Alt+Enter leaves it for a window of the picture's size.
"$BUILD_DIR/augensumme" --fullscreen </dev/null >/dev/null 2>"$WORK/program.err" &
program=$!
track "$program"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window"; cat "$WORK/program.err"; exit 1; }
wait_until 60 fullscreen_at 1024x768 || fail "--fullscreen gave a window of $(size_of)"
until_shown sharp
focus_window "$wid"
xdotool key alt+Return
wait_until 60 windowed_at 640x480 || fail "leaving fullscreen gave $(size_of)"
until_shown title_screen
wmctrl -i -c "$wid"
until_ended "$program" || fail "the program did not end when its window was closed"
echo "fullscreen, reduced window and pictures as they should be"
