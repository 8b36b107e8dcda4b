#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The pool's reading of large inputs in headless Chromium (a zip bomb, ten 60 MB entries, a zip
# of 10,000 entries, a 203 MB CSV, 2 million rows, another sum over the pool): the longest task
# of the page's thread for each, against the target of TARGET_MS (100 unless given). The inputs
# are the page test's own (tests/web/pool_large_test.mjs), which fails only on a frozen page.
#   bench/web_pool_tasks.sh [TARGET_MS]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/web_site.sh
node tests/web/pool_large_test.mjs build-web/site - "$work" "${1:-100}"
