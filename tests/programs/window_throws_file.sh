#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window program's --throws FILE against what a teacher's folder may hold, the keys on
# standard input, under Xvfb:
#  - a lesson's file is never emptied: without a display it stays as it was; a later game adds
#    its sessions after the file's own, numbered on;
#  - refused before the window opens, the file left as it is: a file that is not ours, a
#    symbolic link at the name, standard output's file while it is redirected;
#  - a second program on a file that one is writing to is refused; the first goes on;
#  - a FIFO nobody reads does not hold up the start; one that is read gets the CSV; one whose
#    reader goes is said, and the game goes on;
#  - "-" is standard output (a terminal);
#  - a full disk (a small tmpfs, /dev/full, in a mount namespace of the test's own): whole lines
#    only, said once, and status 1.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/wait_until.sh"
program="$BUILD_DIR/augensumme"
[[ -x "$program" ]] || { echo "no window program built: skipped"; exit 77; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
source "$SOURCE_DIR/tests/programs/lib/scratch.sh"
export LSAN_OPTIONS="suppressions=$SOURCE_DIR/tests/lsan.supp:print_suppressions=0"
export SDL_AUDIODRIVER=dummy

fail() { echo "$*"; exit 1; }
header=$'\xef\xbb\xbfSitzung;Wurf;W\xc3\xbcrfel 1;W\xc3\xbcrfel 2;Summe;Zufall\r'
# Checks that FILE is the header and whole throw lines of the sessions given as
# "SESSION:THROWS" (each session's throws numbered from 1), every line ending in CR LF.
holds() {
  local file=$1
  shift
  [[ "$(head -n1 "$file")" == "$header" ]] || fail "$file: header $(head -n1 "$file" | od -c)"
  [[ "$(tail -c2 "$file" | od -An -c | tr -d ' ')" == '\r\n' ]] || fail "$file: no CR LF at its end"
  awk -F';' -v want="$*" '
    BEGIN { n = split(want, sessions, " "); for (i = 1; i <= n; ++i) {
              split(sessions[i], p, ":"); for (t = 1; t <= p[2]; ++t) expect[++rows] = p[1] ";" t } }
    NR == 1 { next }
    { sub(/\r$/, "", $6); row = NR - 1 }
    NF != 6 || ($6 != "Uhr" && $6 != "Zufallsgenerator") || $1 ";" $2 != expect[row] || $3 < 1 || $3 > 6 || $4 < 1 || $4 > 6 ||
      $5 != $3 + $4 { print "line " NR ": " $0 " (expected " expect[row] ";...)"; bad = 1 }
    END { if (NR - 1 != rows) { print NR - 1 " throws, expected " rows; bad = 1 }; exit bad }
  ' "$file" || fail "$file is not the sessions $*"
}
# Runs the program with the keys KEYS on standard input; prints its status.
run_with_keys() {
  local keys=$1 status=0
  shift
  # shellcheck disable=SC2059  # the keys are printf escapes on purpose
  printf "$keys" | timeout 120 "$program" "$@" >/dev/null 2>"$work/err" || status=$?
  echo "$status"
}

# 1. No display at all, the issue's own input: the file is as it was, nothing on the screen's
# side happened to it.
lesson="$work/lesson.csv"
{
  printf '%s\n' "$header"
  for n in $(seq 1 180); do printf '1;%d;3;4;7;Uhr\r\n' "$n"; done
} >"$lesson"
cp "$lesson" "$work/lesson.before"
# As the issue ran it (SDL's dummy driver, a game without a picture), and as an SSH login has
# it (no display, no driver named: the report on the terminal).
for driver in dummy ""; do
  status=0
  printf '\033n' | env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} \
    "$program" --throws "$lesson" >/dev/null 2>"$work/err" || status=$?
  cmp -s "$lesson" "$work/lesson.before" ||
    fail "without a display (driver '${driver}') the lesson's file changed"
  echo "ok - without a display (driver '${driver:-none}', status $status) the lesson's 180 throws are kept"
done

# 2. Refused before the window opens (no display: a window tried would be a report of fatal
# error 5): status 2, one line, the file as it was.
printf 'Name;Note\r\nAnna;1\r\n' >"$work/marks.csv"
printf '%s\n1;1;3;4;7;Uhr\r\n1;47' "$header" >"$work/cut.csv"
ln -s "$work/lesson.csv" "$work/link.csv"
ln -s "$work/made-through-a-link.csv" "$work/dangling.csv"
refused() {  # WHAT PATTERN ARGUMENTS... (standard output to $work/out.txt)
  local what=$1 pattern=$2 status=0
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" </dev/null >"$work/out.txt" 2>"$work/err" ||
    status=$?
  [[ $status -eq 2 ]] || fail "$what: status $status: $(cat "$work/err")"
  # shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
  [[ $(wc -l <"$work/err") -eq 1 ]] && grep -q "$pattern" "$work/err" ||
    fail "$what: standard error says: $(cat "$work/err")"
  echo "ok - $what: $(cat "$work/err")"
}
for name in marks cut; do cp "$work/$name.csv" "$work/$name.before"; done
refused "not ours" 'is no throws file of augensumme' --throws "$work/marks.csv"
refused "a last line cut short" 'its last line has no line end' --throws "$work/cut.csv"
refused "a symbolic link" 'is a symbolic link' --throws "$work/link.csv"
refused "a symbolic link to no file" 'is a symbolic link' --throws "$work/dangling.csv"
refused "- with standard output in a file" 'standard output is redirected' --throws -
refused "/dev/stdout with standard output in a file" 'standard output is redirected there' \
  --throws /dev/stdout
refused "the file standard output goes to" 'standard output is redirected there' \
  --throws "$work/out.txt"
ln "$work/out.txt" "$work/hard-link.csv"
refused "a hard link of standard output's file" 'standard output is redirected there' \
  --throws "$work/hard-link.csv"
for name in marks cut; do
  cmp -s "$work/$name.csv" "$work/$name.before" || fail "the refused $name.csv changed"
done
cmp -s "$lesson" "$work/lesson.before" || fail "the lesson's file changed through the link"
[[ ! -e "$work/made-through-a-link.csv" ]] || fail "a file was made through a link"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until 60 test -s "$work/display" || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
display=$(head -n1 "$work/display")
export DISPLAY=":$display"

# 3. A second program on the file while the first writes to it: refused; the first's game, its
# keys from a FIFO held open here, goes on to its end, and its sessions follow the file's own.
mkfifo "$work/keys"
exec 4<>"$work/keys"
"$program" --throws "$lesson" <"$work/keys" >/dev/null 2>"$work/first.err" &
first=$!
pids+=("$first")
# The first holds the file once its window is open: its title text is on the screen.
wait_until 60 xwininfo -name Augensumme >/dev/null 2>&1 || fail "the first program has no window"
status=$(run_with_keys '3\033n' --throws "$lesson")
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
[[ $status -eq 2 ]] && grep -q 'another program is writing to it' "$work/err" ||
  fail "the second program: status $status, standard error: $(cat "$work/err")"
echo "ok - a second program on the file: $(cat "$work/err")"
printf '2 \033j3\033n' >&4
exec 4>&-
status=0
wait "$first" || status=$?
[[ $status -eq 0 ]] || fail "the first program: status $status: $(cat "$work/first.err")"
holds "$lesson" 1:180 2:1 3:180
echo "ok - the first program's sessions 2 and 3 follow the file's 180 throws of session 1"

# 4. FIFOs: nobody reading it is said at once and the game goes on, status 1; read, it gets the
# CSV.
mkfifo "$work/unread" "$work/read"
start=$(clock_ms)
status=$(run_with_keys '2 \033n' --throws "$work/unread")
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
[[ $status -eq 1 ]] && grep -q 'not written to .*unread: nobody reads this FIFO' "$work/err" ||
  fail "a FIFO nobody reads: status $status: $(cat "$work/err")"
echo "ok - a FIFO nobody reads: $(cat "$work/err"); the game ran on ($(($(clock_ms) - start)) ms)"
# The reader's end is open before the program starts: here, read and write, so that the reader
# keeps it whatever the program does, and is stopped once the CSV is there.
exec 5<>"$work/read"
cat <&5 >"$work/read.csv" &
reader=$!
pids+=("$reader")
status=$(run_with_keys '3\033n' --throws "$work/read" 5<&-)
[[ $status -eq 0 ]] || fail "a FIFO that is read: status $status: $(cat "$work/err")"
lines_in() { [[ $(wc -l <"$1") -eq $2 ]]; }
wait_until 60 lines_in "$work/read.csv" 181 || fail "the FIFO's reader got $(wc -l <"$work/read.csv") lines"
kill "$reader"
exec 5>&-
holds "$work/read.csv" 1:180
echo "ok - a FIFO that is read gets the CSV"
# Its reader gone after the header (here, the only reader, this shell): said, status 1, not
# the end of the game by SIGPIPE.
mkfifo "$work/left" "$work/keys2"
# Held read and write until the program has written (a FIFO without a writer reads as ended).
# shellcheck disable=SC2094  # both ends of the FIFO are opened on purpose
exec 6<>"$work/left" 7<"$work/left"
exec 4<>"$work/keys2"
"$program" --throws "$work/left" <"$work/keys2" >/dev/null 2>"$work/err" 4>&- 6>&- 7<&- &
left=$!
pids+=("$left")
read -r -t 60 -u 7 first_line || fail "no header from the FIFO"
[[ "$first_line" == "$header" ]] || fail "the FIFO's first line: $first_line"
exec 6>&- 7<&-
printf '3\033n' >&4
exec 4>&-
status=0
wait "$left" || status=$?
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
[[ $status -eq 1 ]] && grep -q 'not written to .*left: Broken pipe' "$work/err" ||
  fail "a FIFO whose reader has gone: status $status: $(cat "$work/err")"
echo "ok - a FIFO whose reader has gone: $(cat "$work/err")"

# 5. "-": standard output, here a terminal (where the console's text is not: it stays in the
# window).
if command -v script >/dev/null; then
  printf '3\033n' >"$work/keys.txt"
  SHELL=/bin/bash script -qec "'$program' --throws - <'$work/keys.txt' 2>'$work/err'" \
    "$work/tty.txt" >/dev/null </dev/null
  # script(1)'s own first and last lines around it; the terminal ends lines in CR LF itself.
  tr -d '\r' <"$work/tty.txt" | sed -n '/Sitzung;Wurf/,/^Script done/p' | sed '/^Script done/d;/^$/d' |
    sed 's/$/\r/' >"$work/tty.csv"
  holds "$work/tty.csv" 1:180
  echo "ok - --throws - writes the CSV to standard output, a terminal"
else
  echo "no script(1): --throws - on a terminal not checked"
fi

# With the window as the console (a start from the menu), redirected standard output takes the
# throws: only the CSV goes there. No display here, so the run ends at the window's opening,
# after the header.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --window-console --throws - </dev/null \
  >"$work/console.csv" 2>"$work/err" || status=$?
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
[[ "$(head -n1 "$work/console.csv")" == "$header" ]] && ! grep -q 'redirected' "$work/err" ||
  fail "--window-console --throws - redirected: status $status: $(cat "$work/err")"
[[ $(wc -l <"$work/console.csv") -eq 1 ]] || fail "--window-console: more than the CSV on standard output"
echo "ok - --window-console --throws - writes the CSV to redirected standard output"

# 6. A full disk: a tmpfs of two pages, one of them taken, so that the CSV's page fills up in
# the middle of a line; then /dev/full, which takes nothing.
if ! unshare -m true 2>/dev/null; then
  echo "no mount namespace of our own here (not root): a full disk not tried"
  exit 0
fi
keys="3$(printf ' %.0s' $(seq 1 200))\\033n"
mkdir "$work/small"
# shellcheck disable=SC2016  # the inner shell expands them
unshare -m bash -c '
  set -e
  mount -t tmpfs -o size=8k tmpfs "$1/small"
  head -c 4096 /dev/zero >"$1/small/taken"
  printf "$3" | timeout 120 "$2" --throws "$1/small/full.csv" >/dev/null 2>"$1/err" || echo $? >"$1/status"
  cp "$1/small/full.csv" "$1/full.csv"
  touch "$1/devfull.csv"
  mount --bind /dev/full "$1/devfull.csv"
  printf "2 \\033n" | timeout 120 "$2" --throws "$1/devfull.csv" >/dev/null 2>"$1/err.devfull" ||
    echo $? >"$1/status.devfull"
' - "$work" "$program" "$keys"
[[ "$(cat "$work/status" 2>/dev/null)" == 1 ]] || fail "a full disk: status $(cat "$work/status" 2>/dev/null || echo 0)"
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
[[ $(wc -l <"$work/err") -eq 1 ]] &&
  grep -q 'not written to .*full.csv: No space left on device; the file ends with the last whole throw' "$work/err" ||
  fail "a full disk: standard error says: $(cat "$work/err")"
kept=$(($(wc -l <"$work/full.csv") - 1))
((kept > 180 && kept < 381)) || fail "a full disk: $kept throws kept"
holds "$work/full.csv" "1:$kept"
echo "ok - a full disk: $kept whole throws kept of 380, status 1: $(cat "$work/err")"
# shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
[[ "$(cat "$work/status.devfull" 2>/dev/null)" == 1 ]] &&
  grep -q 'not written to .*devfull.csv: No space left on device' "$work/err.devfull" ||
  fail "/dev/full: status $(cat "$work/status.devfull" 2>/dev/null || echo 0): $(cat "$work/err.devfull")"
echo "ok - /dev/full: $(cat "$work/err.devfull")"
