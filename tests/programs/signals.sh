#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# SIGINT (Ctrl+C on the terminal the program was started from), SIGTERM and SIGHUP end the
# program at once in every state it can wait in: the menu, a pause of mode "1", a key wait,
# the end prompt, a fatal error's key prompt in the window and on the terminal, and a wait for
# redirected input from a silent pipe. Its window is gone, the terminal has the mode it had
# before, and the exit status is 128 + the signal's number.
#
# Each run starts the program on a terminal of its own (script(1)), as from a shell there;
# Ctrl+C is typed on that terminal, the other signals come from kill(1).
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x "$BUILD_DIR/augensumme" ]] || { echo "no window program built: skipped"; exit 77; }
command -v script >/dev/null || { echo "no script(1): skipped"; exit 77; }
start_x_session

check_cells="$BUILD_DIR/tests/check_text_cells"
declare -A signal_number=([INT]=2 [TERM]=15 [HUP]=1)
# The end must not wait for the next half second, the next window event or a key: it is
# measured (the target is 100 ms) and must at least come well before a second has passed.
limit_ms=1000
runs=0

# Starts PROGRAM [ARGS...] on a new terminal. With input=silent its standard input is a pipe
# that stays open and silent. Sets run (the run's folder) and pid.
start_on_tty() {
  runs=$((runs + 1))
  run="$WORK/run$runs"
  mkdir "$run"
  mkfifo "$run/terminal"
  exec 4<>"$run/terminal"
  local redirect=""
  if [[ "${input:-}" == silent ]]; then
    mkfifo "$run/input"
    exec 5<>"$run/input"
    redirect="<'$run/input'"
  fi
  cat >"$run/on_tty.sh" <<SCRIPT
stty -g >"$run/mode.before"
tty >"$run/tty.name"
bash -c 'echo \$\$ >"$run/pid"; exec "\$@"' program $(printf "'%s' " "$@") $redirect
echo \$? >"$run/status"
stty -g >"$run/mode.after"
SCRIPT
  # A job started with & here would ignore SIGINT, and so would everything it starts; a shell
  # on a terminal does not.
  SHELL=/bin/bash env --default-signal=INT script -qec "bash '$run/on_tty.sh'" /dev/null <&4 >"$run/tty" 2>&1 &
  track $!
  wait_until -e 0.05 60 test -s "$run/pid" || { echo "$1 did not start on its terminal"; exit 1; }
  pid=$(cat "$run/pid")
}

window_shows() {
  local wid
  wid=$(find_window Augensumme)
  [[ -n "$wid" ]] || { echo "no window"; exit 1; }
  focus_window "$wid"
  until_shown "$@" >"$WORK/shown.log" || { cat "$WORK/shown.log"; exit 1; }
}
text_at() { "$check_cells" "$5" "$6" "$7" "$1" "$2" "$3" "$4"; }
all_black() { [[ "$(convert "$WORK/shot.png" -format '%[max]' info:)" == 0 ]]; }
# The board: neither the title nor a black screen any more; it is drawn in a few milliseconds.
board() { ! text_at "${title[@]}" "$@" && ! all_black && sleep 0.3; }
title=(3 5 "Zwei Würfel werden geworfen." ffff55)
terminal_shows() {
  wait_until 60 grep -q "$1" "$run/tty" && return 0
  echo "the terminal never showed \"$1\":"
  cat "$run/tty"
  exit 1
}

# Sends SIGNAL and checks the end: STATE names the state for the report.
end_by() {
  local state=$1 sig=$2
  local started
  started=$(date +%s%N)
  if [[ "$sig" == INT ]]; then printf '\003' >&4; else kill -s "$sig" "$pid"; fi
  wait_until -e 0.005 60 test -s "$run/status" ||
    { echo "$state, SIG$sig: the program did not end"; exit 1; }
  local elapsed_ms=$((($(date +%s%N) - started) / 1000000))
  local status expected=$((128 + signal_number[$sig]))
  status=$(cat "$run/status")
  [[ "$status" == "$expected" ]] || { echo "$state, SIG$sig: exit status $status, not $expected"; exit 1; }
  ((elapsed_ms < limit_ms)) || { echo "$state, SIG$sig: ended only after $elapsed_ms ms"; exit 1; }
  wait_until -e 0.05 60 test -s "$run/mode.after" || true
  cmp -s "$run/mode.before" "$run/mode.after" ||
    { echo "$state, SIG$sig: terminal mode $(cat "$run/mode.after"), not $(cat "$run/mode.before")"; exit 1; }
  if xdotool search --name '^Augensumme$' >/dev/null 2>&1; then
    echo "$state, SIG$sig: a window is still open"
    exit 1
  fi
  echo "$state, SIG$sig: ended after $elapsed_ms ms with status $status; window closed, terminal mode as before"
}

# The anchor for the times below: sleep(1), started the same way and ended by SIGTERM's
# default action.
start_on_tty sleep 60
end_by "anchor: sleep(1)" TERM

for sig in INT TERM HUP; do
  start_on_tty "$BUILD_DIR/augensumme"
  window_shows text_at "${title[@]}"
  end_by "menu" "$sig"

  # Mode "1" begins its board with a pause of two seconds on the cleared screen.
  start_on_tty "$BUILD_DIR/augensumme"
  window_shows text_at "${title[@]}"
  xdotool type 1
  window_shows all_black
  end_by "pause of mode 1" "$sig"

  start_on_tty "$BUILD_DIR/augensumme"
  window_shows text_at "${title[@]}"
  xdotool type 2
  window_shows board
  end_by "key wait" "$sig"

  start_on_tty "$BUILD_DIR/augensumme"
  window_shows text_at "${title[@]}"
  xdotool type 2
  window_shows board
  xdotool key Escape
  window_shows text_at 5 3 "Nochmals?  " ffff55
  end_by "end prompt" "$sig"

  start_on_tty "$BUILD_DIR/tests/fatal_error_window_demo"
  window_shows text_at 6 1 "Beliebige Taste zum Fortsetzen drücken" ffffff
  end_by "fatal error's key prompt in the window" "$sig"

  input=silent start_on_tty "$BUILD_DIR/augensumme"
  window_shows text_at "${title[@]}"
  end_by "wait for input from a silent pipe" "$sig"

  # No display: the report and its key prompt on the terminal.
  start_on_tty env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$BUILD_DIR/augensumme"
  terminal_shows "Beliebige Taste zum Fortsetzen"
  # The key wait has begun once the terminal is no longer in line mode.
  key_wait() { stty -F "$(cat "$run/tty.name")" -a | grep -q -- -icanon; }
  wait_until -e 0.05 60 key_wait || { echo "no key wait on the terminal"; exit 1; }
  end_by "fatal error's key prompt on the terminal" "$sig"
done
