#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Redirected standard streams on the window host: with keys from a file and standard output
# to a file, the demo program's text goes to the file as bytes with CR LF line ends, each key
# read is reported there, and the end of the input ends the program with status 0.
#
# The demo writes "Zwei Würfel" (ü is the code page 437 byte 81) and a line end, then for each
# key "Taste " and the key's bytes in hex, padded with blanks to 11 characters, the number of
# keys read so far in brackets, and a line end.
set -euo pipefail

demo="$BUILD_DIR/tests/console_window_demo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'ab' >"$work/keys"
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$demo" <"$work/keys" >"$work/out" \
  2>"$work/err" || status=$?
[[ "$status" == 0 ]] || { echo "exit status $status"; cat "$work/err"; exit 1; }

printf 'Zwei W\x81rfel\r\nTaste 61   (1)\r\nTaste 62   (2)\r\n' >"$work/expected"
if ! cmp "$work/out" "$work/expected"; then
  echo "standard output:"; od -c "$work/out"
  echo "expected:"; od -c "$work/expected"
  exit 1
fi

# The same through pipes.
out=$(printf 'ab' | SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$demo" 2>"$work/err" | od -An -c)
[[ "$out" == "$(od -An -c "$work/expected")" ]] || { echo "through pipes: $out"; exit 1; }
echo "redirected input and output pass bytes as expected; exit status 0"
