#!/usr/bin/env bash
# Without a display the picture cannot be opened: the program writes the report of fatal
# error 5 on the terminal it was started from and ends with status 0 - at once when nobody
# can answer the key prompt, after one key when standard input is a terminal. "No display"
# is what an SSH login or a text console has: no DISPLAY, no WAYLAND_DISPLAY, no
# SDL_VIDEODRIVER, and a runtime folder without a compositor or none at all. SDL's invisible
# fallback drivers do not count as a display, and no library talks on standard error.
set -euo pipefail

program="$BUILD_DIR/augensumme"
[[ -x "$program" ]] || { echo "no window program built: skipped"; exit 77; }
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The report's UTF-8 bytes, whatever the locale: a login without a display may have none.
report_line=$'Unzul\xc3\xa4ssiger Funktionsaufruf in Modul AUGENSUM an Adresse [0-9A-F]{4}:[0-9A-F]{4}'
prompt=$'Beliebige Taste zum Fortsetzen dr\xc3\xbccken'
mkdir -m 700 "$work/runtime"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER)
declare -A environments=(
  ["an empty runtime folder"]="XDG_RUNTIME_DIR=$work/runtime"
  ["no runtime folder"]="-u XDG_RUNTIME_DIR"
  ["SDL_VIDEODRIVER=wayland without a compositor"]="XDG_RUNTIME_DIR=$work/runtime SDL_VIDEODRIVER=wayland"
)

# No terminal at all (a desktop launch: devices, not files or pipes, so nothing counts as
# redirected): the report goes to standard error, as UTF-8, and nothing else does.
for name in "${!environments[@]}"; do
  # shellcheck disable=SC2086
  run=("${no_display[@]}" ${environments[$name]} "$program")
  status=0
  timeout 20 "${run[@]}" </dev/null >/dev/null 2>"$work/err" || status=$?
  [[ "$status" == 0 ]] || { echo "$name: exit status $status"; cat "$work/err"; exit 1; }
  grep -Eq "^$report_line\$" <(tr -d '\r' <"$work/err") ||
    { echo "$name: no report on standard error:"; cat "$work/err"; exit 1; }
  grep -q "$prompt" "$work/err" || { echo "$name: no key prompt:"; cat "$work/err"; exit 1; }
  if tr -d '\r' <"$work/err" | grep -Ev "^($report_line|$prompt|)\$"; then
    echo "$name: more than the report on standard error"
    exit 1
  fi
  echo "$name: the report alone on standard error; exit status 0"
done

# On a terminal the report is on the terminal and the program waits for one key there; the
# terminal has its mode back afterwards.
command -v script >/dev/null || { echo "no script(1): the terminal case was not checked: skipped"; exit 77; }
mkfifo "$work/keys"
exec 4<>"$work/keys"
cat >"$work/on_tty.sh" <<SCRIPT
stty -g >"$work/mode.before"
${no_display[*]} XDG_RUNTIME_DIR="$work/runtime" "$program"
echo \$? >"$work/status"
stty -g >"$work/mode.after"
SCRIPT
SHELL=/bin/bash script -qec "bash '$work/on_tty.sh'" /dev/null <"$work/keys" >"$work/tty" 2>&1 &
script_pid=$!
pids+=("$script_pid")
for _ in $(seq 100); do grep -q "$prompt" "$work/tty" && break; sleep 0.1; done
grep -q "$prompt" "$work/tty" || { echo "no key prompt on the terminal:"; cat "$work/tty"; exit 1; }
grep -Eq "$report_line" "$work/tty" || { echo "no report on the terminal:"; cat "$work/tty"; exit 1; }
sleep 0.5
[[ ! -e "$work/status" ]] || { echo "did not wait for a key"; exit 1; }
printf 'x' >&4
for _ in $(seq 100); do [[ -s "$work/mode.after" ]] && break; sleep 0.1; done
[[ -s "$work/mode.after" ]] || { echo "did not end after the key"; exit 1; }
[[ "$(cat "$work/status")" == 0 ]] || { echo "exit status $(cat "$work/status") after the key"; exit 1; }
cmp -s "$work/mode.before" "$work/mode.after" ||
  { echo "terminal mode not given back: $(cat "$work/mode.before") -> $(cat "$work/mode.after")"; exit 1; }
echo "report written on the terminal; exit status 0; terminal mode as before"
