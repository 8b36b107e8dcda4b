#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The bell on a machine as it is, with no sound driver chosen for it: where there is no sound
# card it stays silent, and nothing (no sound library's complaints) reaches standard error.
# Every key the demo program reads rings the bell.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/x_session.sh"
demo="$BUILD_DIR/tests/console_window_demo"
check="$BUILD_DIR/tests/check_text_cells"
start_x_session
# Standard error is checked whole: a sanitizer build keeps its report of suppressions to itself.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
unset SDL_AUDIODRIVER

"$demo" >/dev/null 2>"$WORK/demo.err" &
pid=$!
track "$pid"
wid=$(find_window Augensumme)
[[ -n "$wid" ]] || { echo "no window"; exit 1; }
focus_window "$wid"
key_row() { "$check" "$2" "$3" "$4" 5 5 "$1" ffff55; }
shown() { until_shown key_row "$1" || exit 1; }
xdotool type a
shown "Taste 61   (1)"
xdotool type b
shown "Taste 62   (2)"
xdotool type q
status=0
wait "$pid" || status=$?
[[ "$status" == 0 ]] || { echo "exit status $status"; exit 1; }
if [[ -s "$WORK/demo.err" ]]; then
  echo "standard error after two bells:"
  cat "$WORK/demo.err"
  exit 1
fi
echo "two bells rung; nothing on standard error"
