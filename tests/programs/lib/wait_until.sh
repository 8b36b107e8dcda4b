# shellcheck shell=bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the program tests: waits that end as soon as their condition holds, with a
# deadline on the clock. A count of tries runs out on a busy machine, where each try is slow;
# a deadline only when the machine has taken that long.
#   wait_until [-e INTERVAL] SECONDS COMMAND...   runs COMMAND until it succeeds, again every
#                        INTERVAL seconds (default 0.1), and at least once; fails when
#                        SECONDS have passed without success
#   clock_ms             prints the wall clock in milliseconds
#   has_ended PID        whether PID is no longer running

clock_ms() {
  local now=${EPOCHREALTIME//[.,]/}
  echo $((now / 1000))
}

# Its variables are named so that they hide none that COMMAND reads.
wait_until() {
  local wait_interval=0.1
  if [[ "$1" == -e ]]; then
    wait_interval=$2
    shift 2
  fi
  local wait_now=${EPOCHREALTIME//[.,]/}
  local wait_deadline=$((wait_now + $1 * 1000000))
  shift
  until "$@"; do
    wait_now=${EPOCHREALTIME//[.,]/}
    ((wait_now < wait_deadline)) || return 1
    sleep "$wait_interval"
  done
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }
