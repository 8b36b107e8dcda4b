#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The program with both standard streams redirected, on a real window under Xvfb: 64 KB of
# pseudo-random keys (a fixed seed; no "1", "n" or "N", so no pause and no early end) on
# standard input, standard output to a file. The program must end with status 0 exactly when
# its input ends, and the file must hold exactly the text services' bytes: the title and menu
# at every title, a bell (byte 7) with every key-prompt sign of mode "2", and the end prompt
# after every Esc at a board, every line end as CR LF.
set -euo pipefail
source "$SOURCE_DIR/tests/programs/lib/wait_until.sh"

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
program="$BUILD_DIR/augensumme"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until 60 test -s "$work/display" || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
# shellcheck disable=SC2155  # head cannot fail here: the file was waited for
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$SOURCE_DIR/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The keys, and the output the game's flow gives for them: menu keys other than "2" and "3"
# are dropped; in mode "2" the first sign and every throw ring the bell; Esc (27) at a board
# leads to the end prompt, where only "j" and "J" answer.
perl -e '
  use strict;
  my $state = 2463534242;  # xorshift32, so the bytes are the same everywhere
  my $keys = "";
  while (length($keys) < 65536) {
    $state ^= ($state << 13) & 0xFFFFFFFF;
    $state ^= $state >> 17;
    $state ^= ($state << 5) & 0xFFFFFFFF;
    my $byte = chr($state & 0xFF);
    $keys .= $byte unless $byte eq "1" || $byte eq "n" || $byte eq "N";
  }
  my $title = "Zwei W\x81rfel werden geworfen.\r\n"
    . "    M\x94gliche Augensumme: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\r\n"
    . "       mit Pausen .............. 1\r\n"
    . "       ohne Pausen ............. 2\r\n"
    . "       automatisch ............. 3\r\n"
    . "\r\n"
    . (" " x 24) . "Bitte 1, 2 oder 3 w\x84hlen!\r\n";
  my $prompt = "Nochmals?  Tippen Sie ja oder nein.\r\n";
  my ($out, $where, $mode) = ($title, "menu", "");
  for my $key (split //, $keys) {
    if ($where eq "menu") {
      next unless $key eq "2" || $key eq "3";
      ($where, $mode) = ("board", $key);
      $out .= "\a" if $mode eq "2";
    } elsif ($where eq "board") {
      if ($key eq "\e") { ($where, $out) = ("prompt", $out . $prompt); next; }
      $out .= "\a" if $mode eq "2";
    } elsif ($key eq "j" || $key eq "J") {
      ($where, $out) = ("menu", $out . $title);
    }
  }
  open(my $k, ">:raw", "'"$work"'/keys") or die; print $k $keys; close $k;
  open(my $e, ">:raw", "'"$work"'/expected") or die; print $e $out; close $e;
'

# The input comes through a pipe that stays open for a while after the last key: the program
# must still be waiting then, and end once the pipe closes. The system's dice never wait for the
# clock, so the thousands of throws take no longer than their drawing.
mkfifo "$work/input"
"$program" --fair-dice <"$work/input" >"$work/out" 2>"$work/err" &
program_pid=$!
pids+=("$program_pid")
exec 4>"$work/input"
cat "$work/keys" >&4

expected_size=$(stat -c %s "$work/expected")
all_written_or_ended() {
  (($(stat -c %s "$work/out") >= expected_size)) || has_ended "$program_pid"
}
wait_until -e 0.25 240 all_written_or_ended || true
sleep 1
if ! kill -0 "$program_pid" 2>/dev/null; then
  echo "the program ended before its input did"
  cat "$work/err"
  exit 1
fi
exec 4>&-
wait_until 60 has_ended "$program_pid" || { echo "the program did not end with its input"; exit 1; }
status=0
wait "$program_pid" || status=$?
[[ "$status" == 0 ]] || { echo "exit status $status"; cat "$work/err"; exit 1; }

if ! cmp "$work/out" "$work/expected"; then
  echo "standard output differs from the expected bytes; from the first difference:"
  cmp "$work/out" "$work/expected" | awk '{print $5}' | tr -d , | {
    read -r at
    echo "got:";      tail -c +"$((at > 40 ? at - 40 : 1))" "$work/out" | head -c 120 | od -c | head
    echo "expected:"; tail -c +"$((at > 40 ? at - 40 : 1))" "$work/expected" | head -c 120 | od -c | head
  }
  exit 1
fi
# Every line end is CR LF: no LF without its CR, no CR without its LF.
perl -0777 -ne 'exit(/(?<!\r)\n|\r(?!\n)/ ? 1 : 0)' "$work/out" ||
  { echo "a line end that is not CR LF"; exit 1; }
echo "$(stat -c %s "$work/keys") keys with $(tr -cd '\033' <"$work/keys" | wc -c) Esc:" \
  "$expected_size bytes of output as expected, CR LF line ends; status 0 at the input's end"
