#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The real program under Xvfb, with openbox's own configuration (which keeps PrtSc for a
# screenshot tool):
#  - --throws FILE holds the header and every throw while the game still runs: mode 3's 180
#    throws, then after "j" a second session numbered from 1 again, a game without throws
#    counting as none, as in the page's CSV;
#  - a right click on the picture saves it as PrtSc does: the replay's PNG of the same screen;
#  - a --throws file that cannot be written is said on standard error, and the game goes on;
#    its status is 1, and a file that fills up ends with its last whole line.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x "$BUILD_DIR/augensumme" ]] || { echo "no window program built: skipped"; exit 77; }
command -v xprop >/dev/null || { echo "skipped: xprop is not installed"; exit 77; }
start_x_session 1024x768

check_cells="$BUILD_DIR/tests/check_text_cells"
"$BUILD_DIR/augensumme-replay" --keys '' --png "$WORK/title.png"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME/Bilder" "$XDG_CONFIG_HOME"
# shellcheck disable=SC2016  # the file holds $HOME unexpanded, as xdg-user-dirs writes it
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$XDG_CONFIG_HOME/user-dirs.dirs"

fail() { echo "$*"; cat "$WORK/program.err" 2>/dev/null || true; exit 1; }
# Runs CHECK quietly until it passes or SECONDS have gone by on the clock.
quietly() { "$@" >/dev/null 2>&1; }
within() {
  local seconds=$1
  shift
  wait_until "$seconds" quietly "$@"
}
title_screen() { "$check_cells" "$3" "$1" "$2" 3 5 "Zwei Würfel werden geworfen." ffff55; }
end_prompt() { "$check_cells" "$3" "$1" "$2" 5 3 "Nochmals?  " ffff55; }
shows() {
  local size
  size=$(screenshot "$wid" "$WORK/shot") || return 1
  # shellcheck disable=SC2086
  "$1" $size "$WORK/shot.rgb"
}
window_title() { xprop -id "$wid" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
# shellcheck disable=SC2053  # the title is a glob pattern on purpose
titled() { [[ "$(window_title)" == $1 ]]; }
lines_in() { [[ -f "$1" && $(wc -l <"$1") -eq $2 ]]; }
# For the program just started as $program: waits for its window and title screen, and gives
# it the focus.
take_window() {
  track "$program"
  wid=$(find_window Augensumme)
  [[ -n "$wid" ]] || fail "no window"
  within 60 shows title_screen || fail "no title screen"
  focus_window "$wid"
}
start() {
  "$BUILD_DIR/augensumme" "$@" </dev/null >/dev/null 2>"$WORK/program.err" &
  program=$!
  take_window
}
# Ends the game; the program's status must be STATUS (default 0).
quit() {
  xdotool key Escape
  within 60 shows end_prompt || fail "no end prompt"
  xdotool type n
  local status=0
  wait "$program" || status=$?
  [[ $status -eq ${1:-0} ]] || fail "exit status $status"
}
# Ends the game at the end prompt and starts another of mode 2.
next_game() {
  xdotool key Escape
  within 60 shows end_prompt || fail "no end prompt"
  xdotool type j
  within 60 shows title_screen || fail "no title after j"
  xdotool type 2
}

csv="$WORK/würfe.csv"
start --throws "$csv"

# A right click at the title: the picture saved, named in the window's title.
eval "$(xdotool getwindowgeometry --shell "$wid")"
# shellcheck disable=SC2153  # WIDTH and HEIGHT come from the sourced session library
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
d='[0-9]'
saved_title="Bild gespeichert: ~/Bilder/augensumme-$d$d$d$d-$d$d-$d$d-$d$d$d$d$d$d.png"
within 60 titled "$saved_title" || fail "after a right click the title is '$(window_title)'"
saved="$HOME/$(window_title | sed 's|^Bild gespeichert: ~/||')"
cmp "$saved" "$WORK/title.png" || fail "the right click's picture is not the replay's title"
echo "ok - a right click saves the title picture as PrtSc does, the replay's PNG"
# A left click is no key and saves nothing.
xdotool click 1
sleep 0.5
# shellcheck disable=SC2012  # only the count of names is used
[[ $(ls "$HOME/Bilder" | wc -l) -eq 1 ]] || fail "a left click saved a picture"
within 60 shows title_screen || fail "a left click left the title"

header=$(printf '\xef\xbb\xbfSitzung;Wurf;W\xc3\xbcrfel 1;W\xc3\xbcrfel 2;Summe;Zufall\r')
[[ "$(head -n1 "$csv")" == "$header" ]] || fail "header $(head -n1 "$csv" | od -c | head -3)"
xdotool type 3
# Every throw is in the file while the game runs, before any end.
within 60 lines_in "$csv" 181 || fail "$(wc -l <"$csv") lines after mode 3's run, expected 181"
kill -0 "$program" || fail "the program ended"
next_game
xdotool key space
within 60 lines_in "$csv" 182 || fail "no throw of the second session"
# A game without a throw is no session, as on the page: the next throw is of session 3.
next_game
next_game
xdotool key space
within 60 lines_in "$csv" 183 || fail "no throw of the third session"
quit
# Each line: the session, its throw's number, two dice, their sum and the program's own dice as
# their source; CR LF endings.
awk -F';' 'NR == 1 { next }
  { sub(/\r$/, "", $6); s = (NR <= 181) ? 1 : NR - 180; n = (NR <= 181) ? NR - 1 : 1 }
  $1 != s || $2 != n || $3 < 1 || $3 > 6 || $4 < 1 || $4 > 6 || $5 != $3 + $4 || $6 != "Uhr" ||
  NF != 6 {
    print "bad line " NR ": " $0; bad = 1 }
  END { exit bad }' "$csv" || fail "the CSV's lines are wrong"
[[ $(grep -c $'\r$' "$csv") -eq 183 ]] || fail "not every line ends in CR LF"
echo "ok - --throws holds every throw while the game runs: 180 of session 1, then sessions 2 and 3"

# A file that cannot be opened, and one that fills up within mode 3's run (a file size limit
# of 1 KiB, its signal ignored so that the write fails): each said once on standard error, the
# game goes on, and its status is 1.
start --throws "$WORK/no such folder/würfe.csv"
xdotool type 2
xdotool key space
quit 1
grep -q 'the throws are not written to .*no such folder/würfe.csv: No such file' \
  "$WORK/program.err" || fail "for a missing folder standard error says: $(cat "$WORK/program.err")"
echo "ok - --throws into a missing folder: $(head -n1 "$WORK/program.err")"

full="$WORK/full.csv"
(trap '' XFSZ; ulimit -f 1; exec "$BUILD_DIR/augensumme" --throws "$full" </dev/null >/dev/null \
   2>"$WORK/program.err") &
program=$!
take_window
xdotool type 3
within 60 grep -q 'the throws are not written to' "$WORK/program.err" ||
  fail "a full file is not said on standard error"
quit 1
[[ $(grep -c 'the throws are not written to' "$WORK/program.err") -eq 1 ]] ||
  fail "standard error says: $(cat "$WORK/program.err")"
[[ $(stat -c %s "$full") -le 1024 ]] || fail "the file is larger than its limit"
[[ "$(tail -c2 "$full" | od -An -c | tr -d ' ')" == '\r\n' ]] || fail "the full file's last line is cut"
echo "ok - --throws into a full file: $(head -n1 "$WORK/program.err"); the game went on to its end"

# --fair-dice: the system's dice, named so in the CSV, and mode 3's run does not wait for the
# clock (one throw per hundredth would take 1.8 s).
fair="$WORK/fair.csv"
start --fair-dice --throws "$fair"
xdotool type 3
started=$(date +%s%N)
within 60 lines_in "$fair" 181 || fail "$(wc -l <"$fair") lines after mode 3's run with --fair-dice"
took_ms=$((($(date +%s%N) - started) / 1000000))
quit
[[ $(tail -n +2 "$fair" | grep -vc ';Zufallsgenerator'$'\r$') -eq 0 ]] ||
  fail "a throw of --fair-dice is not named Zufallsgenerator"
((took_ms < 1500)) || fail "mode 3 with --fair-dice took $took_ms ms"
echo "ok - --fair-dice: 180 throws named Zufallsgenerator in $took_ms ms"
