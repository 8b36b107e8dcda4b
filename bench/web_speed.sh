#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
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
source bench/web_site.sh

python3 - "$runs" "$work" <<'PY'
import statistics, subprocess, sys, time
runs, work = int(sys.argv[1]), sys.argv[2]
throws = 18000
def tools(keys, tag):
    common = ["--keys", keys, "--clock", "08:15:00.00"]
    return {
        "native": ["build-bench/augensumme-replay", *common, "--raw", f"{work}/native{tag}.raw",
                   "--throws", f"{work}/native{tag}.txt"],
        "web": ["node", "build-web/web/augensumme-web-replay.js", *common,
                "--raw", f"{work}/web{tag}.raw", "--throws", f"{work}/web{tag}.txt"],
    }
long, empty = tools("2" + " " * throws, ""), tools("", "-empty")
def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start
t = {k: [] for k in ("native", "web", "native0", "web0", "node")}
for _ in range(runs):  # interleaved, so that a busy moment falls on all alike
    for name in ("native", "web"):
        t[name].append(timed(long[name]))
        t[name + "0"].append(timed(empty[name]))
    t["node"].append(timed(["node", "-e", "0"]))
for a, b in (("native.raw", "web.raw"), ("native.txt", "web.txt")):
    if open(f"{work}/{a}", "rb").read() != open(f"{work}/{b}", "rb").read():
        sys.exit(f"web_speed: the web replay's {b} differs from the native one's")
med = {k: statistics.median(v) for k, v in t.items()}
us = lambda seconds: seconds / throws * 1e6
def spread(values):
    values = sorted(values)
    return f"min {values[0]:.2f} x, median {statistics.median(values):.2f} x, max {values[-1]:.2f} x"
whole = [w / n for n, w in zip(t["native"], t["web"])]
per_throw = [(w - w0) / (n - n0) for n, w, n0, w0 in zip(t["native"], t["web"], t["native0"], t["web0"])]
print(f"replay, {throws} throws of mode 2 (medians of {runs}): native {med['native'] * 1e3:.0f} ms, "
      f"web under node {med['web'] * 1e3:.0f} ms")
print(f"  whole process, web / native: {spread(whole)} (target <= 2 x)")
print(f"  per throw, less each tool's run without a throw: native {us(med['native'] - med['native0']):.1f} us, "
      f"web {us(med['web'] - med['web0']):.1f} us; web / native: {spread(per_throw)}")
print(f"  the run without a throw: native {med['native0'] * 1e3:.1f} ms, web {med['web0'] * 1e3:.1f} ms; "
      f"anchor node -e 0: {med['node'] * 1e3:.1f} ms")
PY

build/augensumme-replay --keys '' --raw "$work/title.raw" 2>/dev/null ||
  build-bench/augensumme-replay --keys '' --raw "$work/title.raw"
node tests/web/title_time.mjs build-web/site "$work/title.raw" "$work" "$runs" | awk '
  $1 == "first"   { printf "page: title on the canvas after navigation, first visit: min %s, median %s, max %s ms (target <= 100 ms)\n", $2, $3, $4 }
  $1 == "painted" { printf "  ... first contentful paint: min %s, median %s, max %s ms\n", $2, $3, $4 }
  $1 == "reload"  { printf "  ... on a reload, files from the service worker: min %s, median %s, max %s ms\n", $2, $3, $4 }
  $1 == "bare"    { printf "  anchor, a bare page putting the same picture on a canvas: min %s, median %s, max %s ms\n", $2, $3, $4 }
  $1 == "bare_painted" { printf "  ... its first contentful paint: min %s, median %s, max %s ms\n", $2, $3, $4 }
  $1 == "first_over_bare" { printf "  first visit / bare page: min %s x, median %s x, max %s x\n", $2, $3, $4 }'
