#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# PrtSc on the real program under Xvfb, where saving is under attack:
#  - user-dirs.dirs a FIFO or a link to /dev/zero is not read: the picture goes to ~/Pictures,
#    at once, and the program's memory stays small;
#  - user-dirs.dirs as a desktop writes it with CRLF and "${HOME}/Bilder" is read as
#    xdg-user-dir reads it; a relative XDG_PICTURES_DIR counts for nothing; the title names
#    the folder;
#  - a save that never ends (a network folder that hangs, held at its first step) holds at
#    most a few pictures: a further PrtSc says "Bild nicht gespeichert" in the title; "n"
#    ends the program within about two seconds all the same, saying on standard error which
#    pictures were not saved;
#  - a SIGTERM at every step of a save leaves the whole picture or none, and no hidden file.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x "$BUILD_DIR/augensumme" ]] || { echo "no window program built: skipped"; exit 77; }
command -v xprop >/dev/null || { echo "skipped: xprop is not installed"; exit 77; }
start_x_session_own_print 1024x768
shim="$BUILD_DIR/tests/libsignal_at_step.so"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
"$BUILD_DIR/augensumme-replay" --keys '' --png "$WORK/title.png"

fail() {
  echo "not ok - $*"
  cat "$WORK/program.err" 2>/dev/null || true
  exit 1
}
window_title() { xprop -id "$wid" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
# shellcheck disable=SC2053  # the title is a glob pattern on purpose
titled() { [[ "$(window_title)" == $1 ]]; }
until_title() { wait_until 60 titled "$1" || fail "window title '$(window_title)', expected $1"; }
title_screen() { "$BUILD_DIR/tests/check_text_cells" "$1" "$2" "$3" 3 5 \
  "Zwei Würfel werden geworfen." ffff55; }

# A home of its own. Starts the program there (with "$@" before it, such as env settings),
# waits for its title screen and gives it the focus.
start_program() {
  export HOME="$WORK/home-$1"
  shift
  "$@" "$BUILD_DIR/augensumme" </dev/null >/dev/null 2>"$WORK/program.err" &
  program=$!
  track "$program"
  wid=$(find_window Augensumme)
  [[ -n "$wid" ]] || fail "no window"
  until_shown title_screen >/dev/null
  focus_window "$wid"
}
# From the title: mode 3's board, Esc, and "n" at the end prompt.
end_program() {
  xdotool type 3
  sleep 0.3
  xdotool key Escape
  sleep 0.3
  xdotool type n
  until_ended "$program" || fail "the program did not end"
  wait "$program" || fail "exit status $?"
}
resident_kb() { sed -n 's/^VmRSS:[^0-9]*\([0-9]*\).*/\1/p' "/proc/$program/status"; }

# ---- user-dirs.dirs that is no regular file
for kind in fifo zero; do
  mkdir -p "$WORK/home-$kind/.config" "$WORK/home-$kind/Pictures"
  if [[ $kind == fifo ]]; then
    mkfifo "$WORK/home-$kind/.config/user-dirs.dirs"
  else
    ln -s /dev/zero "$WORK/home-$kind/.config/user-dirs.dirs"
  fi
  start_program "$kind" env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR
  before_kb=$(resident_kb)
  xdotool key Print
  until_title 'Bild gespeichert: ~/Pictures/augensumme-*.png'
  saved="$HOME/$(window_title | sed 's|^Bild gespeichert: ~/||')"
  cmp -s "$saved" "$WORK/title.png" || fail "$kind: the saved picture is not the title's"
  after_kb=$(resident_kb)
  ((after_kb < before_kb + 20000)) || fail "$kind: memory grew from $before_kb to $after_kb KB"
  end_program
  echo "ok - user-dirs.dirs a $kind: not read, saved to ~/Pictures; memory $before_kb ->" \
    "$after_kb KB; the program ends on \"n\""
done

# ---- As a desktop writes it: CRLF and ${HOME}; a relative XDG_PICTURES_DIR is no folder
mkdir -p "$WORK/home-crlf/.config" "$WORK/home-crlf/Bilder" "$WORK/home-crlf/Pictures"
# shellcheck disable=SC2016  # the file holds ${HOME} unexpanded, as xdg-user-dirs writes it
printf '# xdg-user-dirs\r\nXDG_PICTURES_DIR="${HOME}/Bilder"\r\n' \
  >"$WORK/home-crlf/.config/user-dirs.dirs"
start_program crlf env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR
xdotool key Print
until_title 'Bild gespeichert: ~/Bilder/augensumme-*.png'
end_program
mkdir -p "$WORK/home-relative/Pictures" "$WORK/cwd/Bilder"
(cd "$WORK/cwd" && start_program relative env -u XDG_CONFIG_HOME XDG_PICTURES_DIR=Bilder &&
  xdotool key Print && until_title 'Bild gespeichert: ~/Pictures/augensumme-*.png' &&
  end_program)
[[ -z "$(ls -A "$WORK/cwd/Bilder")" ]] || fail "a picture went to the working folder"
echo "ok - CRLF and \${HOME}/Bilder read; a relative XDG_PICTURES_DIR ignored; the title" \
  "names the folder"

# ---- A save that never ends
mkdir -p "$WORK/home-hung/.config" "$WORK/home-hung/Pictures"
start_program hung env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR SIGNAL_STEP_MARK=home-hung/Pictures \
  SIGNAL_STEP_AT=1 SIGNAL_STEP_HOLD=1 LD_PRELOAD="$shim"
for _ in 1 2 3 4; do xdotool key Print; done
sleep 0.5
[[ "$(window_title)" == Augensumme ]] || fail "the title changed to $(window_title)"
xdotool key Print
until_title 'Bild nicht gespeichert: es warten schon 4 Bilder'
xdotool type 3
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool type n
asked_ms=$(clock_ms)
until_ended "$program" || fail "the program hangs after \"n\""
wait "$program" || fail "exit status $?"
ended_ms=$(($(clock_ms) - asked_ms))
((ended_ms < 6000)) || fail "the program took $ended_ms ms to end"
unsaved=$(grep -c '^augensumme: Bild nicht gespeichert: augensumme-.*\.png (das Speichern kam' \
  "$WORK/program.err" || true)
[[ $unsaved == 4 ]] || fail "standard error names $unsaved unsaved pictures, not 4"
echo "ok - a hung save: the fifth PrtSc refused in the title, \"n\" ended the program after" \
  "$ended_ms ms, naming the 4 unsaved pictures"

# ---- A SIGTERM at every step of a save
mkdir -p "$WORK/home-signalled/.config" "$WORK/home-signalled/Pictures"
for when in before after; do
  for ((n = 1; ; n++)); do
    rm -f "$WORK/home-signalled/Pictures/"* "$WORK/home-signalled/Pictures/".??* 2>/dev/null ||
      true
    start_program signalled env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR \
      SIGNAL_STEP_MARK=home-signalled/Pictures SIGNAL_STEP_AT=$n SIGNAL_STEP_WHEN=$when LD_PRELOAD="$shim"
    xdotool key Print
    ended() { has_ended "$program" || titled 'Bild gespeichert: *'; }
    wait_until 60 ended || fail "step $n: neither saved nor ended"
    status=0
    if has_ended "$program"; then wait "$program" || status=$?; fi
    names=$(ls -A "$HOME/Pictures")
    [[ -z "$names" ]] || cmp -s "$HOME/Pictures/$names" "$WORK/title.png" ||
      fail "signal $when step $n: the folder holds \"$names\""
    if [[ $status == 0 ]]; then
      end_program
      break
    fi
    [[ $status == 143 ]] || fail "step $n: exit status $status"
    ((n < 20)) || fail "no end to the steps"
  done
  echo "ok - a SIGTERM $when each of $((n - 1)) steps of a save: the whole picture or none"
done
