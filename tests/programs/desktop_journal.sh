#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Started as a systemd-based desktop starts the programs of its menu, with standard output and
# standard error on a stream of the journal (systemd-cat connects them to journald's stdout
# socket as the service manager does): the desktop entry's Exec line shows the title in the
# window and leaves nothing of it in the journal. A journald of its own runs in a private mount
# namespace, so the machine's journal, if it has one, is left alone.
set -euo pipefail
if [[ -z "${AUGENSUMME_OWN_JOURNAL:-}" ]]; then
  for tool in /lib/systemd/systemd-journald systemd-cat journalctl unshare; do
    command -v "$tool" >/dev/null || { echo "missing $tool (systemd): skipped"; exit 77; }
  done
  [[ "$(id -u)" == 0 ]] || { echo "a journald of its own needs root: skipped"; exit 77; }
  unshare --mount --propagation private true 2>/dev/null ||
    { echo "no mount namespace here: skipped"; exit 77; }
  exec env AUGENSUMME_OWN_JOURNAL=1 unshare --mount --propagation private bash "$0"
fi

source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
for dir in /run/systemd /run/log /var/log/journal; do
  if [[ -d "$dir" ]]; then mount -t tmpfs tmpfs "$dir"; fi
done
start_x_session
check_cells="$BUILD_DIR/tests/check_text_cells"
/lib/systemd/systemd-journald >"$WORK/journald.log" 2>&1 &
track $!
wait_until 60 test -S /run/systemd/journal/stdout ||
  { echo "journald did not start:"; cat "$WORK/journald.log"; exit 1; }
tag="augensumme-test-$$"
in_journal() { journalctl --no-pager -q -o cat -t "$tag"; }
systemd-cat -t "$tag" echo "journal ready"
wait_until 60 bash -c "journalctl --no-pager -q -o cat -t '$tag' | grep -qx 'journal ready'" ||
  { echo "journald keeps no lines"; cat "$WORK/journald.log"; exit 1; }

# The entry's command, with the built program in the place of the installed one.
exec_line=$(sed -n 's/^Exec=//p' "$SOURCE_DIR/packaging/augensumme.desktop")
read -r -a command <<<"$exec_line"
[[ "${command[0]}" == augensumme ]] || { echo "unexpected Exec line: $exec_line"; exit 1; }
command[0]="$BUILD_DIR/augensumme"
systemd-cat -t "$tag" "${command[@]}" </dev/null &
program=$!
track "$program"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window:"; in_journal; exit 1; }
kind=$(stat -L -c %F "/proc/$program/fd/1")
echo "started as \"$exec_line\" with standard output on the journal: a $kind"
[[ "$kind" == socket ]] || { echo "standard output is no socket"; exit 1; }

play_short_session "$program"
status=0
wait "$program" || status=$?
[[ "$status" == 0 ]] || { echo "exit status $status:"; in_journal; exit 1; }
if in_journal | grep -aq "Zwei W"; then
  echo "the title went to the journal:"
  in_journal | cat -v
  exit 1
fi
echo "the window shows the text; the journal holds none of it"
