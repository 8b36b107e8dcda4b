#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's weight and how soon it shows its title:
# - the first load gzipped: gzip -9 of every file a first visit fetches until the page is ready
#   (the title on the canvas, the lesson's panel shown, the service worker installed), as the
#   local server sees them asked for by headless Chromium on a new profile
#   (tests/web/first_load.mjs), target <= 80 KB; apart, the lazy files: the views the page
#   loads when they are opened, which the worker keeps after the first load, and the files
#   never asked for; the page in one file gzipped, which carries the lazy views too, target
#   <= 1.15 x the first load + the lazy views;
# - the title on the canvas after navigation in headless Chromium on a local server, against a
#   bare page that puts the same picture on a canvas, visited in turn in browsers of their own
#   (tests/web/title_time.mjs): the median of RUNS paired visits (default 20), target <= 1.3 x.
#   bench/web_title.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
tests/web/build.sh >/dev/null
tests/web/install.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site=build-web/site

node tests/web/first_load.mjs "$site" "$work" >"$work/load.txt"
first=0
lazy=0
while read -r when name; do
  [[ "$name" == augensumme.html ]] && continue
  size=$(gzip -9c "$site/$name" | wc -c)
  if [[ "$when" == first ]]; then
    first=$((first + size))
  else
    lazy=$((lazy + size))
  fi
  printf '  %-7s %-32s %7d bytes gzipped\n' "$when" "$name" "$size"
done <"$work/load.txt"
single=$(gzip -9c "$site/augensumme.html" | wc -c)
awk -v first="$first" -v lazy="$lazy" -v single="$single" 'BEGIN {
  printf "first load: %d bytes gzipped, %.1f KB (target <= 80 KB)\n", first, first / 1000
  printf "lazy files (later and unasked): %d bytes gzipped, %.1f KB\n", lazy, lazy / 1000
  printf "the page in one file: %d bytes gzipped, %.1f KB (target <= 1.15 x the first load + the lazy files = %.1f KB)\n",
         single, single / 1000, (1.15 * first + lazy) / 1000 }'

if [[ -x build/augensumme-replay ]]; then
  build/augensumme-replay --keys '' --raw "$work/title.raw"
else
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DAUGENSUMME_TESTS=OFF >/dev/null
  cmake --build build-bench -j"$(nproc)" --target augensumme-replay >/dev/null
  build-bench/augensumme-replay --keys '' --raw "$work/title.raw"
fi
node tests/web/title_time.mjs "$site" "$work/title.raw" "$work" "$runs" | awk '
  $1 == "first" { printf "title on the canvas, first visit: median %s ms (%s-%s)\n", $3, $2, $4 }
  $1 == "bare"  { printf "  anchor, a bare page with the same picture: median %s ms (%s-%s)\n", $3, $2, $4 }
  $1 == "first_over_bare" { printf "  page / bare page, paired visits: median %s x (%s-%s) (target <= 1.3 x)\n", $3, $2, $4 }'
