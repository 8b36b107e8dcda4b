#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's weight and how soon it shows its title:
# - the first load gzipped (gzip -9 of every file of the site but the page in one file: what a
#   first visit and its service worker fetch), target <= 80 KB; the page in one file gzipped,
#   target <= 1.15 x the first load;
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

total=0
for file in "$site"/*; do
  name=$(basename "$file")
  [[ "$name" == augensumme.html ]] && continue
  size=$(gzip -9c "$file" | wc -c)
  total=$((total + size))
  printf '  %-28s %7d bytes gzipped\n' "$name" "$size"
done
single=$(gzip -9c "$site/augensumme.html" | wc -c)
awk -v total="$total" -v single="$single" 'BEGIN {
  printf "first load: %d bytes gzipped, %.1f KB (target <= 80 KB)\n", total, total / 1000
  printf "the page in one file: %d bytes gzipped, %.2f x the first load (target <= 1.15 x)\n",
         single, single / total }'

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
