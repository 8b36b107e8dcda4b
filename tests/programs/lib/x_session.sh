# shellcheck shell=bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the window tests: an X server (Xvfb) on a free display with a window manager,
# stopped again when the test ends, and helpers to find and photograph a window.
#   start_x_server [WxH [DEPTH]]  only the X server: sets DISPLAY and WORK
#   start_x_session [WxH [DEPTH]]  sets DISPLAY and WORK (a scratch folder); the screen is
#                          WxH (default 1600x1200) of DEPTH bits (default 24); openbox reads
#                          $OPENBOX_RC when set
#   start_x_session_own_print [WxH [DEPTH]]  the same with a window manager that leaves
#                          PrtSc to the program
#   track PID            stops PID at the end too
#   find_window NAME     prints the id of the window titled NAME once it is on the screen,
#                        waiting up to a minute; nothing if it never is
#   focus_window WID     activates WID and waits until it has the keyboard focus
#   screenshot WID FILE  writes FILE.rgb and prints "WIDTH HEIGHT"
#   until_shown CHECK... runs CHECK IMAGE.rgb WIDTH HEIGHT on screenshots of the window $wid
#                        until it passes, for up to a minute, and prints its report
#   until_ended PID      waits up to a minute for PID to end; fails if it has not
# and the helpers of lib/wait_until.sh.

source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
for tool in openbox xdotool xwininfo wmctrl import convert identify; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

x_session_pids=()
track() { x_session_pids+=("$1"); }

stop_x_session() {
  for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}

start_x_server() {
  WORK=$(mktemp -d)
  trap stop_x_session EXIT
  # The abstract socket stays on (no "-nolisten local"): with it -displayfd takes a number no
  # other server in this network namespace has, even one under another /tmp (a container, a
  # chroot), and clients, which try that socket first, reach this server and no other.
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1200}x${2:-24}" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  track $!
  wait_until 60 test -s "$WORK/display" ||
    { echo "Xvfb did not start within 60 s:"; cat "$WORK/xvfb.log"; exit 1; }
  # shellcheck disable=SC2155  # head cannot fail here: the file was waited for
  export DISPLAY=":$(head -n1 "$WORK/display")"
  export SDL_AUDIODRIVER=dummy
  # A desktop session has a UTF-8 locale; without one xdotool cannot type text such as "ü".
  if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then export LC_ALL=C.UTF-8; fi
  # SDL's D-Bus library keeps a block to the end; only that is exempt from leak checking.
  export LSAN_OPTIONS="suppressions=$SOURCE_DIR/tests/lsan.supp:print_suppressions=0"
}

start_x_session() {
  start_x_server "$@"
  # openbox runs its start-up command once it manages the screen. It answers other clients
  # (wmctrl -m) earlier, while it is still starting (a first run may rebuild the font cache),
  # and a window mapped then stays unmapped.
  openbox ${OPENBOX_RC:+--config-file "$OPENBOX_RC"} --startup "touch '$WORK/openbox.started'" \
    >"$WORK/openbox.log" 2>&1 &
  track $!
  wait_until 60 test -e "$WORK/openbox.started" ||
    { echo "openbox did not start within 60 s:"; cat "$WORK/openbox.log"; exit 1; }
}

# openbox's own configuration runs a screenshot tool on PrtSc, as many desktops do. Its
# configuration without that key is kept in $WORK.
start_x_session_own_print() {
  local rc
  rc=$(mktemp)
  sed '/<keybind key="\(A-\)\?Print">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$rc"
  OPENBOX_RC=$rc start_x_session "$@"
  mv "$rc" "$WORK/openbox-rc.xml"
}

# On a display whose own visual it cannot paint, the program makes its window a second time:
# the name alone may still find the first one, gone a moment later. So the window must be on
# the screen, which the tests need anyway.
viewable_window() {
  local id
  for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      found_window=$id
      return 0
    fi
  done
  return 1
}
find_window() {
  found_window=''
  wait_until 60 viewable_window "$1" || true
  echo "$found_window"
}

# Keys typed before the window really has the focus go elsewhere, more so on a busy machine.
has_focus() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}
focus_window() {
  wait_until 60 has_focus "$1" || { echo "window $1 never got the keyboard focus"; return 1; }
  sleep 0.1
}

until_ended() { wait_until 60 has_ended "$1"; }

screenshot() {
  import -window "$1" "$2.png" 2>/dev/null || return 1
  convert "$2.png" -depth 8 "rgb:$2.rgb"
  identify -format '%w %h\n' "$2.png"
}

# Sets width and height for the caller.
shown_now() {
  width='' height=''
  # shellcheck disable=SC2154  # wid is set by the caller of this function
  read -r width height < <(screenshot "$wid" "$WORK/shot") || true
  [[ -n "$width" ]] && "$@" "$WORK/shot.rgb" "$width" "$height" >"$WORK/check.log" 2>&1
}
until_shown() {
  : >"$WORK/check.log"
  if wait_until -e 0.2 60 shown_now "$@"; then
    cat "$WORK/check.log"
    return 0
  fi
  echo "the window does not show what $1 expects:"
  cat "$WORK/check.log"
  return 1
}

# A short whole session in the window $wid of the program PID: the title, mode 3 stopped by
# Escape, "n" at the end prompt, and the program's end. Needs check_cells from the caller.
play_short_session() {
  # shellcheck disable=SC2154,SC2317  # check_cells is the caller's; until_shown calls text_at
  text_at() { "$check_cells" "$4" "$5" "$6" "$1" "$2" "$3" ffff55; }
  until_shown text_at 3 5 "Zwei Würfel werden geworfen."
  focus_window "$wid"
  xdotool type 3
  xdotool key Escape
  until_shown text_at 5 3 "Nochmals?  "
  xdotool type n
  until_ended "$1" || { echo "the program did not end on \"n\""; return 1; }
}
