#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Without a display the picture cannot be opened: the program writes the report of fatal
# error 5 on the terminal it was started from and ends with status 0 - at once when nobody
# can answer the key prompt, after one key when standard input is a terminal. "No display"
# is what an SSH login or a text console has: no DISPLAY, no WAYLAND_DISPLAY, no
# SDL_VIDEODRIVER, and a runtime folder without a compositor or none at all. SDL's invisible
# fallback drivers do not count as a display, and no library talks on standard error.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/wait_until.sh"

program="$BUILD_DIR/augensumme"
# Standard error is checked whole: a sanitizer build keeps its report of suppressions to itself.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
[[ -x "$program" ]] || { echo "no window program built: skipped"; exit 77; }
source "$SOURCE_DIR/tests/programs/lib/scratch.sh"

# The report's UTF-8 bytes, whatever the locale: a login without a display may have none.
report_line=$'Unzul\xc3\xa4ssiger Funktionsaufruf in Modul AUGENSUM an Adresse [0-9A-F]{4}:[0-9A-F]{4}'
prompt=$'Beliebige Taste zum Fortsetzen dr\xc3\xbccken'
mkdir -m 700 "$work/runtime"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER)
declare -A environments=(
  ["an empty runtime folder"]="XDG_RUNTIME_DIR=$work/runtime"
  ["no runtime folder"]="-u XDG_RUNTIME_DIR"
  ["SDL_VIDEODRIVER=wayland without a compositor"]="XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=wayland"
  ["a display nobody serves"]="XDG_RUNTIME_DIR=$work/runtime DISPLAY=:64999"
  ["a Wayland display nobody serves"]="XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-64999"
  ["SDL_VIDEODRIVER=evdev, a driver with no window"]="XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=evdev"
)
# The one line before the report that says why, in German, as UTF-8.
nowhere='weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt, also gibt es keinen Bildschirm f\xc3\xbcr das Fenster'
# shellcheck disable=SC2059  # the text holds printf escapes on purpose
declare -A causes=(
  ["an empty runtime folder"]=$(printf "$nowhere")
  ["no runtime folder"]=$(printf "$nowhere")
  ["SDL_VIDEODRIVER=wayland without a compositor"]=$(printf 'der Videotreiber \xe2\x80\x9ewayland\xe2\x80\x9c aus SDL_VIDEODRIVER l\xc3\xa4sst sich nicht starten: .+')
  ["a display nobody serves"]=$(printf 'der Bildschirm DISPLAY=:64999 l\xc3\xa4sst sich nicht \xc3\xb6ffnen: keine Verbindung zum X-Server .+')
  ["a Wayland display nobody serves"]=$(printf 'der Bildschirm WAYLAND_DISPLAY=wayland-64999 l\xc3\xa4sst sich nicht \xc3\xb6ffnen: kein Wayland-Compositor, .+/wayland-64999 fehlt')
  ["SDL_VIDEODRIVER=evdev, a driver with no window"]=$(printf 'der Videotreiber \xe2\x80\x9eevdev\xe2\x80\x9c zeigt kein Fenster')
)

# No terminal at all (a desktop launch: devices, not files or pipes, so nothing counts as
# redirected): the report goes to standard error, as UTF-8, and nothing else does.
for name in "${!environments[@]}"; do
  # shellcheck disable=SC2086
  # shellcheck disable=SC2206  # the environment assignments are words to split
  run=("${no_display[@]}" ${environments[$name]} "$program")
  status=0
  timeout 20 "${run[@]}" </dev/null >/dev/null 2>"$work/err" || status=$?
  [[ "$status" == 0 ]] || { echo "$name: exit status $status"; cat "$work/err"; exit 1; }
  grep -Eq "^$report_line\$" <(tr -d '\r' <"$work/err") ||
    { echo "$name: no report on standard error:"; cat "$work/err"; exit 1; }
  grep -q "$prompt" "$work/err" || { echo "$name: no key prompt:"; cat "$work/err"; exit 1; }
  cause="^augensumme: kein Bild: ${causes[$name]}\$"
  head -n1 "$work/err" | grep -Eq "$cause" ||
    { echo "$name: not the cause first on standard error:"; cat "$work/err"; exit 1; }
  if tail -n +2 "$work/err" | tr -d '\r' | grep -Ev "^($report_line|$prompt|)\$"; then
    echo "$name: more than the cause and the report on standard error"
    exit 1
  fi
  echo "$name: \"$(head -n1 "$work/err")\", then the report alone; exit status 0"
done

# On a terminal the report is on the terminal and the program waits for one key there; the
# terminal has its mode back afterwards. Ctrl+Z and Ctrl+\ answer as keys too (as signals
# they would stop the program or dump its core with the terminal still in that mode).
command -v script >/dev/null || { echo "no script(1): terminal case not checked"; exit 0; }
answer_on_terminal() {
  local key=$1 name=$2 dir="$work/$3"
  mkdir "$dir"
  mkfifo "$dir/keys"
  exec 4<>"$dir/keys"
  cat >"$dir/on_tty.sh" <<SCRIPT
stty -g >"$dir/mode.before"
${no_display[*]} XDG_RUNTIME_DIR="$work/runtime" "$program"
echo \$? >"$dir/status"
stty -g >"$dir/mode.after"
SCRIPT
  SHELL=/bin/bash script -qec "bash '$dir/on_tty.sh'" /dev/null <&4 >"$dir/tty" 2>&1 &
  pids+=($!)
  wait_until 60 grep -q "$prompt" "$dir/tty" ||
    { echo "no key prompt on the terminal:"; cat "$dir/tty"; exit 1; }
  grep -Eq "$report_line" "$dir/tty" || { echo "no report on the terminal:"; cat "$dir/tty"; exit 1; }
  sleep 0.5
  [[ ! -e "$dir/status" ]] || { echo "did not wait for a key"; exit 1; }
  printf '%b' "$key" >&4
  wait_until 60 test -s "$dir/mode.after" || { echo "did not end after $name"; exit 1; }
  [[ "$(cat "$dir/status")" == 0 ]] ||
    { echo "exit status $(cat "$dir/status") after $name"; exit 1; }
  cmp -s "$dir/mode.before" "$dir/mode.after" ||
    { echo "$name: terminal mode not given back: $(cat "$dir/mode.after")"; exit 1; }
  echo "report written on the terminal; $name answers it; exit status 0; terminal mode as before"
  exec 4>&-
}
answer_on_terminal x '"x"' letter
answer_on_terminal '\032' Ctrl+Z suspend
# shellcheck disable=SC1003  # the backslash is the key named, not an escape
answer_on_terminal '\034' 'Ctrl+\' quit

# Tight address spaces: the program ends with its report, with "out of memory" and status 1, or
# cannot be loaded at all (127); never by a signal. The sweep crosses the limits at which the
# window's host and the session are made. (Left out under the sanitizers, which need far more.)
if ! ldd "$program" | grep -q libasan; then
  declare -A seen=()
  for ((kb = 4000; kb <= 60000; kb += 293)); do
    status=0
    (ulimit -v $kb && exec "${no_display[@]}" "$program") </dev/null >/dev/null \
      2>"$work/tiny.err" || status=$?
    case $status in
      0 | 127) ;;
      1) grep -qx 'augensumme: out of memory' "$work/tiny.err" ||
        { echo "ulimit -v $kb: status 1 with $(head -c 200 "$work/tiny.err")"; exit 1; } ;;
      *) echo "ulimit -v $kb: status $status, $(head -c 200 "$work/tiny.err")"; exit 1 ;;
    esac
    seen[$status]=1
  done
  [[ -n "${seen[0]:-}" && -n "${seen[127]:-}" ]] || { echo "the sweep missed: ${!seen[*]}"; exit 1; }
  echo "address spaces of 4000 to 60000 KB: statuses ${!seen[*]}, never a crash"
fi
