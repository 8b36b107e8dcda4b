#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the golden pictures anew with the replay tool: tests/golden/make.sh [BUILD_DIR]
# Look at every picture that changed before you commit it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
tool=$build/augensumme-replay
while IFS=$'\t' read -r name keys clock tick frames; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  if [[ "$frames" == yes ]]; then
    rm -rf "$here/$name"
    mkdir -p "$here/$name"
    "$tool" --keys "$keys" --clock "$clock" --tick-ms "$tick" --frames "$here/$name"
  else
    "$tool" --keys "$keys" --clock "$clock" --tick-ms "$tick" --png "$here/$name.png"
  fi
  echo "made $name"
done <"$here/scenarios.tsv"
