#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# "Ergebnisse sammeln" in headless Chromium with a zip bomb, ten 60 MB entries, 10,000 entries,
# a 203 MB CSV and 2 million rows: read in the worker, no long task in the page, stoppable.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test pool_large_test.mjs
