#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# "Ergebnisse sammeln" in headless Chromium: throw lists of the page and the replay tool, picked,
# dropped and zipped, pooled as the replay's throws count them; a broken file refused by line.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
command -v zip >/dev/null || { echo "skipped: zip is not installed"; exit 77; }
run_browser_test pool_test.mjs
