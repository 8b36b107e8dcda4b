#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The replay tool's outputs and inputs under attack. An output never replaces what is not a
# regular file: devices, FIFOs and pipes are written to as they are (in a mount namespace of
# its own over a copy of /dev, never the machine's own), "-" is standard output, anything else
# is refused. A signal at every step of writing leaves the whole file or the one before, and
# no hidden file. A key script with a NUL byte, or longer than 16 MB, is refused; a tiny
# address space ends with "out of memory" and status 1. Closed standard descriptors are
# /dev/null for the program.
set -euo pipefail
tool="$BUILD_DIR/augensumme-replay"
shim="$BUILD_DIR/tests/libsignal_at_step.so"
source "$SOURCE_DIR/tests/programs/lib/scratch.sh"
fail() {
  echo "not ok - $*"
  exit 1
}
# A sanitizer build keeps its report of suppressions to itself; it lets the shim go first.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

"$tool" --keys 3 --png "$work/board.png" --raw "$work/board.raw" --throws "$work/throws.txt"

# ---- Devices, in a mount namespace over a copy of /dev
if [[ "$(id -u)" == 0 ]] && unshare --mount true 2>/dev/null; then
  cat >"$work/devices.sh" <<'SCRIPT'
set -euo pipefail
tool=$1 work=$2
mkdir "$work/dev"
mount -t tmpfs -o mode=755 tmpfs "$work/dev"
cp -a /dev/null /dev/full /dev/zero "$work/dev/"
mknod "$work/dev/blocks" b 7 250
ln -s /proc/self/fd "$work/dev/fd"
ln -s /proc/self/fd/1 "$work/dev/stdout"
mount --bind "$work/dev" /dev
kinds() { stat -c '%n %F' /dev/null /dev/full /dev/stdout /dev/blocks; }
kinds >"$work/kinds.before"
fail() { echo "not ok - $*"; exit 1; }

"$tool" --keys 3 --png /dev/null --raw /dev/null --throws /dev/null ||
  fail "writing to /dev/null: status $?"
status=0
"$tool" --keys 3 --raw /dev/full 2>"$work/full.err" || status=$?
[[ $status == 1 ]] && grep -q '^augensumme-replay: /dev/full: No space left on device$' \
  "$work/full.err" || fail "/dev/full: status $status, $(cat "$work/full.err")"
# A pipe through /dev/stdout, read only in part; and /dev/stdout that is a file.
"$tool" --keys 3 --throws /dev/stdout | head -n 2 >"$work/head.txt"
cmp -s "$work/head.txt" <(head -n 2 "$work/throws.txt") || fail "--throws /dev/stdout | head"
"$tool" --keys 3 --png /dev/stdout >"$work/stdout.png"
cmp -s "$work/stdout.png" "$work/board.png" || fail "--png /dev/stdout >FILE"
"$tool" --keys 3 --raw /dev/fd/1 >"$work/fd.raw"
cmp -s "$work/fd.raw" "$work/board.raw" || fail "--raw /dev/fd/1 >FILE"
status=0
"$tool" --keys 3 --raw /dev/blocks 2>"$work/blocks.err" || status=$?
[[ $status == 1 ]] && grep -q 'not a regular file, a character device or a FIFO' \
  "$work/blocks.err" || fail "a block device: status $status, $(cat "$work/blocks.err")"
kinds | cmp -s - "$work/kinds.before" || fail "the devices changed: $(kinds)"
echo "ok - /dev/null, /dev/full, /dev/stdout (a pipe, a file), /dev/fd/1 written through;" \
  "a block device refused; every device as it was"
SCRIPT
  unshare --mount --propagation private bash "$work/devices.sh" "$tool" "$work"
else
  echo "# no mount namespace (not root): the device cases are left out"
fi

# ---- FIFOs, standard output, and what is refused
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/from_fifo" &
reader=$!
pids+=("$reader")
"$tool" --keys 3 --throws "$work/fifo"
wait "$reader"
# shellcheck disable=SC2015  # the message is meant for either failing
cmp -s "$work/from_fifo" "$work/throws.txt" && [[ -p "$work/fifo" ]] || fail "a FIFO"
"$tool" --keys 3 --throws - | cmp -s - "$work/throws.txt" || fail "--throws -"
"$tool" --keys 3 --png - | cmp -s - "$work/board.png" || fail "--png -"
(cd "$work" && "$tool" --keys 3 --raw - >/dev/null)
[[ ! -e "$work/-" ]] || fail "a file named - was made"
mkdir "$work/folder"
status=0
"$tool" --keys 3 --raw "$work/folder" 2>"$work/folder.err" || status=$?
# shellcheck disable=SC2015  # the message is meant for either failing
[[ $status == 1 && -d "$work/folder" ]] && grep -q 'Is a directory$' "$work/folder.err" ||
  fail "a folder: status $status, $(cat "$work/folder.err")"
echo "ok - a FIFO written through, \"-\" is standard output, a folder refused"

# ---- A signal at every step of writing, before and after each call
# Runs the tool with the signal at step N until a run has fewer steps; after each run the
# folder holds the file before or the whole new one, and nothing else.
signal_every_step() {
  local label=$1 before=$2 after=$3 arguments=("${@:4}")
  local dir="$work/signalled" when n status runs=0 old_kept=0 new_whole=0
  for when in before after; do
    for ((n = 1; ; n++)); do
      rm -rf "$dir"
      mkdir "$dir"
      [[ -n "$before" ]] && cp "$before" "$dir/out"
      status=0
      SIGNAL_STEP_MARK=signalled SIGNAL_STEP_AT=$n SIGNAL_STEP_WHEN=$when LD_PRELOAD="$shim" \
        "$tool" "${arguments[@]}" "$dir/out" 2>"$work/signalled.err" || status=$?
      runs=$((runs + 1))
      local names
      names=$(ls -A "$dir")
      [[ "$names" == out || ( -z "$names" && -z "$before" && $status == 143 ) ]] ||
        fail "$label, signal $when step $n: the folder holds \"$names\""
      if [[ -e "$dir/out" ]]; then
        if cmp -s "$dir/out" "$after"; then
          new_whole=$((new_whole + 1))
        elif [[ -n "$before" ]] && cmp -s "$dir/out" "$before"; then
          old_kept=$((old_kept + 1))
        else
          fail "$label, signal $when step $n: a partial file"
        fi
      fi
      [[ $status == 0 ]] && break
      [[ $status == 143 ]] || fail "$label, step $n: status $status, $(cat "$work/signalled.err")"
      ((n < 40)) || fail "$label: no end to the steps"
    done
  done
  echo "ok - $label: $runs runs, a SIGTERM before and after each of $((n - 1)) steps:" \
    "$old_kept kept the earlier file, $new_whole the whole new one, none anything else"
}
echo "older list" >"$work/older.txt"
signal_every_step "replacing a list of throws" "$work/older.txt" "$work/throws.txt" \
  --keys 3 --throws
signal_every_step "a new picture" "" "$work/board.png" --keys 3 --png
SIGNAL_STEP_NO_TMPFILE=1 signal_every_step "replacing, without unnamed files" \
  "$work/older.txt" "$work/throws.txt" --keys 3 --throws
export -n SIGNAL_STEP_NO_TMPFILE

# ---- Key scripts with bounds
printf '2  \0 ' >"$work/nul.keys"
bounded() {
  local label=$1 expected=$2 status=0
  shift 2
  "$@" 2>"$work/bounded.err" || status=$?
  # shellcheck disable=SC2015  # the message is meant for either failing
  [[ $status == 2 && "$(wc -l <"$work/bounded.err")" == 1 ]] &&
    grep -q -- "$expected" "$work/bounded.err" ||
    fail "$label: status $status, $(head -c 300 "$work/bounded.err")"
}
bounded "a NUL byte" 'a NUL byte at byte 4 is no key' "$tool" --keys-file "$work/nul.keys"
bounded "/dev/zero" 'a NUL byte at byte 1 is no key' "$tool" --keys-file /dev/zero
head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' x >"$work/long.keys"
bounded "a script over 16 MB" 'longer than 16777216 bytes' timeout 60 "$tool" \
  --keys-file "$work/long.keys"
bounded "16 MB from a pipe" 'longer than 16777216 bytes' timeout 60 bash -c \
  "yes x | tr -d '\n' | \"\$0\" --keys-file -" "$tool"
echo "ok - a NUL byte refused at its position, from a file and from /dev/zero; over 16 MB refused"

# Address spaces from too small for the libraries to load to large enough: every run either
# cannot start (the loader's status 127), ends with the message, or runs.
# (Left out under the sanitizers, which need far more address space than that.)
if ! ldd "$tool" | grep -q libasan; then
  declare -A seen=()
  for ((kb = 5000; kb <= 9000; kb += 25)); do
    status=0
    (ulimit -v $kb && exec "$tool" --keys 3 --throws /dev/null) 2>"$work/tiny.err" || status=$?
    case $status in
      0 | 127) ;;
      1) grep -qx 'augensumme-replay: out of memory' "$work/tiny.err" ||
        fail "ulimit -v $kb: status 1 with $(head -c 200 "$work/tiny.err")" ;;
      *)
        # At a few limits the system's loader itself dies mapping the libraries, before any of
        # the tool's code runs, and where depends on the binary's layout. The loader's own run
        # with every object mapped and bound, and no code of the tool run, tells those apart.
        loader=0
        (ulimit -v $kb && LD_TRACE_LOADED_OBJECTS=1 LD_WARN=1 LD_BIND_NOW=1 exec "$tool") \
          >/dev/null 2>&1 || loader=$?
        ((loader > 128)) ||
          fail "ulimit -v $kb: status $status, $(head -c 200 "$work/tiny.err")"
        status=loader ;;
    esac
    seen[$status]=1
  done
  [[ -n "${seen[1]:-}" && -n "${seen[0]:-}" ]] || fail "the sweep missed the limits: ${!seen[*]}"
  echo "ok - address spaces of 5000 to 9000 KB: statuses ${!seen[*]}, never a crash of the tool"
fi

# ---- Closed standard descriptors: /dev/null in their place while the program reads its keys
mkfifo "$work/keys"
"$tool" --keys-file "$work/keys" --throws "$work/closed.txt" <&- >&- 2>&- &
held=$!
pids+=("$held")
deadline=$((SECONDS + 20))
until [[ "$(readlink "/proc/$held/fd/2" 2>/dev/null)" == /dev/null ]]; do
  ((SECONDS < deadline)) || fail "descriptor 2 of the tool: $(ls -l "/proc/$held/fd" 2>&1)"
  sleep 0.05
done
for fd in 0 1 2; do
  [[ "$(readlink "/proc/$held/fd/$fd")" == /dev/null ]] || fail "descriptor $fd: not /dev/null"
done
printf 3 >"$work/keys"
wait "$held"
cmp -s "$work/closed.txt" "$work/throws.txt" || fail "the run with closed descriptors"
echo "ok - closed descriptors 0, 1 and 2 are /dev/null; the run writes its outputs"
