#!/usr/bin/env bash
# Without a display the picture cannot be opened: the program writes the report of fatal
# error 5 on the terminal it was started from and ends with status 0 - at once when nobody
# can answer the key prompt, after one key when standard input is a terminal.
set -euo pipefail

demo="$BUILD_DIR/tests/console_window_demo"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

report_line=$'Unzul\u00e4ssiger Funktionsaufruf in Modul AUGENSUM an Adresse [0-9A-F]{4}:[0-9A-F]{4}'
prompt=$'Beliebige Taste zum Fortsetzen dr\u00fccken'
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy)

# No terminal at all (a desktop launch: devices, not files or pipes, so nothing counts as
# redirected): the report goes to standard error, as UTF-8.
status=0
timeout 20 "${no_display[@]}" "$demo" </dev/null >/dev/null 2>"$work/err" || status=$?
[[ "$status" == 0 ]] || { echo "exit status $status"; cat "$work/err"; exit 1; }
grep -Eq "^$report_line\$" <(tr -d '\r' <"$work/err") ||
  { echo "no report on standard error:"; od -c "$work/err"; exit 1; }
grep -q "$prompt" "$work/err" || { echo "no key prompt:"; cat "$work/err"; exit 1; }

# On a terminal the report is on the terminal and the program waits for one key there.
command -v script >/dev/null || { echo "no script(1): terminal case not checked"; exit 0; }
mkfifo "$work/keys"
exec 4<>"$work/keys"
script -qec "${no_display[*]} '$demo'" /dev/null <"$work/keys" >"$work/tty" 2>&1 &
script_pid=$!
pids+=("$script_pid")
for _ in $(seq 100); do grep -q "$prompt" "$work/tty" && break; sleep 0.1; done
grep -q "$prompt" "$work/tty" || { echo "no key prompt on the terminal:"; cat "$work/tty"; exit 1; }
grep -Eq "$report_line" "$work/tty" || { echo "no report on the terminal:"; cat "$work/tty"; exit 1; }
sleep 0.5
kill -0 "$script_pid" 2>/dev/null || { echo "did not wait for a key"; exit 1; }
printf 'x' >&4
status=0
for _ in $(seq 100); do kill -0 "$script_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$script_pid" 2>/dev/null && { echo "did not end after the key"; exit 1; }
wait "$script_pid" || status=$?
[[ "$status" == 0 ]] || { echo "exit status $status after the key"; exit 1; }
echo "report written on the terminal; exit status 0"
