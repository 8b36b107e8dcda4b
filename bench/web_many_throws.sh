#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's many throws at once, with the computer's own clock: for the page's pace (or the
# paces given, ms per throw, 0 as fast as the program takes them), RUNS runs of 10,000 throws
# of mode 2, how many of them chi-squared finds noticeable at 5 % and how long each takes;
# then a session of LIST_THROWS throws (100,000 unless given) and the panel's times with them.
#   bench/web_many_throws.sh [RUNS] [PACES] [LIST_THROWS]   e.g. bench/web_many_throws.sh 20 1,0
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/web_site.sh
node bench/web_many_throws.mjs build-web/site "$work" "${1:-20}" "${2:-}" "${3:-100000}"
