#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Redirected standard output that cannot be written ends the program at once, with a one-line
# message on standard error and exit status 1: a file on a full disk, and a pipe whose reader
# has gone while SIGPIPE is ignored (as a parent that ignores it passes on). With SIGPIPE as
# it normally is, the signal ends the program.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
program="$BUILD_DIR/augensumme"
[[ -x "$program" ]] || { echo "no window program built: skipped"; exit 77; }
start_x_session
# Standard error is checked whole: a sanitizer build keeps its report of suppressions to itself.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

message_line='^augensumme: standard output: .+$'
one_line_message() {
  # shellcheck disable=SC2015  # the message is meant for either failing
  [[ "$(wc -l <"$1")" == 1 ]] && grep -Eq "$message_line" "$1" ||
    { echo "$2: not the one-line message on standard error:"; cat "$1"; exit 1; }
}

# Each round ("2", Esc, "j") writes the end prompt, the title and the menu, some 500 bytes;
# 200 rounds are far more than the 16 KB disk holds.
for _ in $(seq 200); do printf '2\033j'; done >"$WORK/keys"

# The full disk: a small tmpfs of its own, in a mount namespace of its own. Where no mount
# namespace can be had, a file size limit gives the same kind of failed write (EFBIG).
mkdir "$WORK/disk"
cat >"$WORK/on_small_disk.sh" <<SCRIPT
mount -t tmpfs -o size=16k tmpfs "$WORK/disk" || exit 99
status=0
"$program" <"$WORK/keys" >"$WORK/disk/out" 2>"$WORK/disk.err" || status=\$?
stat -c %s "$WORK/disk/out" >"$WORK/disk.size"
exit \$status
SCRIPT
namespace=(unshare --mount)
[[ "$(id -u)" == 0 ]] || namespace=(unshare --user --map-root-user --mount)
status=0
timeout 60 "${namespace[@]}" bash "$WORK/on_small_disk.sh" 2>"$WORK/unshare.err" || status=$?
if [[ "$status" == 99 || ! -s "$WORK/disk.size" ]]; then
  echo "no mount namespace here ($(head -c 200 "$WORK/unshare.err")): a file size limit instead"
  status=0
  (
    ulimit -f 16
    trap '' XFSZ
    exec timeout 60 "$program" <"$WORK/keys" >"$WORK/disk/out" 2>"$WORK/disk.err"
  ) || status=$?
  stat -c %s "$WORK/disk/out" >"$WORK/disk.size"
fi
[[ "$status" == 1 ]] || { echo "full disk: exit status $status"; cat "$WORK/disk.err"; exit 1; }
one_line_message "$WORK/disk.err" "full disk"
echo "full disk after $(cat "$WORK/disk.size") bytes: exit status 1, \"$(cat "$WORK/disk.err")\""

# The reader of the pipe goes once the title and menu are read, while the program waits for
# its next key; the next text it writes fails.
mkfifo "$WORK/input" "$WORK/output"
exec 5<>"$WORK/input"
cat "$WORK/output" >"$WORK/pipe.out" &
reader=$!
track "$reader"
(
  status=0
  env --ignore-signal=PIPE "$program" <"$WORK/input" >"$WORK/output" 2>"$WORK/pipe.err" ||
    status=$?
  echo "$status" >"$WORK/pipe.status"
) &
track $!
wait_until 60 grep -q "oder 3" "$WORK/pipe.out" ||
  { echo "no menu through the pipe:"; cat "$WORK/pipe.err"; exit 1; }
kill "$reader"
wait "$reader" 2>/dev/null || true
printf '3\033' >&5
wait_until 60 test -s "$WORK/pipe.status" ||
  { echo "reader gone: the program goes on as if it could write"; exit 1; }
[[ "$(cat "$WORK/pipe.status")" == 1 ]] ||
  { echo "reader gone: exit status $(cat "$WORK/pipe.status")"; cat "$WORK/pipe.err"; exit 1; }
one_line_message "$WORK/pipe.err" "reader gone"
echo "reader gone, SIGPIPE ignored: exit status 1, \"$(cat "$WORK/pipe.err")\""
