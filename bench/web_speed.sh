#!/usr/bin/env bash
# The web build's speed, each figure beside its anchor measured in the same run:
# - the replay tool under node against the native replay tool, per throw, at 18,000 throws of
#   mode 2 (the same keys and clock, the same throws and picture);
# - the page's title on the canvas after navigation in headless Chromium on a local server,
#   first visit and reload, against a bare page that puts the same picture on a canvas.
#   bench/web_speed.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DAUGENSUMME_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target augensumme-replay >/dev/null
tests/web/build.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$runs" "$work" <<'PY'
import statistics, subprocess, sys, time
runs, work = int(sys.argv[1]), sys.argv[2]
throws = 18000
keys = "2" + " " * throws
common = ["--keys", keys, "--clock", "08:15:00.00"]
native = ["build-bench/augensumme-replay", *common, "--raw", f"{work}/native.raw",
          "--throws", f"{work}/native.txt"]
web = ["node", "build-web/web/augensumme-web-replay.js", *common, "--raw", f"{work}/web.raw",
       "--throws", f"{work}/web.txt"]
def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start
pairs = []
for _ in range(runs):
    pairs.append((timed(native), timed(web)))
for a, b in (("native.raw", "web.raw"), ("native.txt", "web.txt")):
    if open(f"{work}/{a}", "rb").read() != open(f"{work}/{b}", "rb").read():
        sys.exit(f"web_speed: the web replay's {b} differs from the native one's")
us = lambda seconds: seconds / throws * 1e6
ratios = sorted(w / n for n, w in pairs)
print(f"replay per throw, {throws} throws of mode 2: native {us(statistics.median(p[0] for p in pairs)):.1f} us, "
      f"web under node {us(statistics.median(p[1] for p in pairs)):.1f} us (medians of {runs})")
print(f"  web / native: min {ratios[0]:.2f} x, median {statistics.median(ratios):.2f} x, max {ratios[-1]:.2f} x (target <= 2 x)")
PY

build/augensumme-replay --keys '' --raw "$work/title.raw" 2>/dev/null ||
  build-bench/augensumme-replay --keys '' --raw "$work/title.raw"
node tests/web/title_time.mjs build-web/site "$work/title.raw" "$work" "$runs" | awk '
  $1 == "first"   { printf "page: title on the canvas after navigation, first visit: min %s, median %s, max %s ms (target <= 100 ms)\n", $2, $3, $4 }
  $1 == "painted" { printf "  ... its frame painted: min %s, median %s, max %s ms\n", $2, $3, $4 }
  $1 == "reload"  { printf "  ... on a reload, files from the service worker: min %s, median %s, max %s ms\n", $2, $3, $4 }
  $1 == "bare"    { printf "  anchor, a bare page putting the same picture on a canvas: min %s, median %s, max %s ms\n", $2, $3, $4 }
  $1 == "first_over_bare" { printf "  first visit / bare page: min %s x, median %s x, max %s x\n", $2, $3, $4 }'
