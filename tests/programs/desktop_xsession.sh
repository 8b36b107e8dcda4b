#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Started from a desktop's menu in an X session that Debian's own /etc/X11/Xsession starts,
# which sends every program's output to ~/.xsession-errors, a regular file: the desktop entry
# launched as a menu launches it (gio, as GNOME's and other GLib desktops' menus do) shows the
# title in the window and writes nothing of it to that file. Typed on a terminal of the same
# session with its output appended to that file, as the user asks, the title goes to the file.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
[[ -x /etc/X11/Xsession ]] || { echo "missing /etc/X11/Xsession (x11-common)"; exit 1; }
command -v gio >/dev/null || { echo "missing gio (libglib2.0-bin)"; exit 1; }
start_x_server

check_cells="$BUILD_DIR/tests/check_text_cells"
home="$WORK/home"
errors="$home/.xsession-errors"
mkdir -p "$home/.local/share/applications"
entry="$home/.local/share/applications/augensumme.desktop"
cp "$SOURCE_DIR/packaging/augensumme.desktop" "$entry"
# The session's window manager, and the menu's launch once it manages the screen.
cat >"$WORK/session" <<SESSION
#!/bin/sh
exec openbox --startup "sh -c 'touch $WORK/openbox.started; exec gio launch $entry'"
SESSION
chmod +x "$WORK/session"

# A display manager starts the session with a fresh environment of the user's; the session
# bus of the machine running the tests is none of this session's.
session_pid=''
stop_session() {
  # shellcheck disable=SC2015  # A && B || fail: fails when either check fails, as meant
  [[ -n "$session_pid" ]] && kill -- "-$session_pid" 2>/dev/null || true
  stop_x_session
}
trap stop_session EXIT
setsid env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u SSH_AUTH_SOCK \
  HOME="$home" PATH="$BUILD_DIR:$PATH" /etc/X11/Xsession "$WORK/session" </dev/null \
  >"$WORK/xsession.out" 2>&1 &
session_pid=$!
wait_until 60 test -e "$WORK/openbox.started" ||
  { echo "the session's openbox did not start:"; cat "$WORK/xsession.out" "$errors"; exit 1; }
grep -q "^Xsession: X session started for" "$errors" ||
  { echo "Xsession did not write its log to $errors"; exit 1; }

wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window:"; cat "$errors"; exit 1; }
program=$(xdotool getwindowpid "$wid")
output=$(readlink "/proc/$program/fd/1")
echo "started from the menu: standard output $output, input $(readlink "/proc/$program/fd/0")"
[[ "$output" == "$errors" ]] || { echo "its output is not the session's log"; exit 1; }
grep -q -- '--window-console' "/proc/$program/cmdline" ||
  { echo "not started by the entry's Exec line: $(tr '\0' ' ' <"/proc/$program/cmdline")"; exit 1; }

play_short_session "$program"
if grep -aq "Zwei W" "$errors"; then
  echo "the title went to $errors:"
  cat -v "$errors"
  exit 1
fi

# Typed in the same session with its output appended to the log: the user's redirection.
HOME="$home" "$BUILD_DIR/augensumme" </dev/null >>"$errors" 2>"$WORK/typed.err" &
typed=$!
track "$typed"
wait_until 60 grep -aq $'Zwei W\x81rfel werden geworfen.\r' "$errors" ||
  { echo "the redirection typed on a terminal wrote no title to the file"; exit 1; }
kill "$typed" 2>/dev/null || { wait "$typed"; echo "it ended by itself with status $?:"; cat -v "$errors" | tail -5; cat "$WORK/typed.err"; exit 1; }
echo "the menu's launch shows its text in the window; a redirection typed on a terminal still" \
  "writes it to the file"
