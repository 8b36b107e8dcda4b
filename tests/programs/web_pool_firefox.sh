#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# "Ergebnisse sammeln" in headless Firefox: throw lists, a Windows-1252 copy and a .zip pooled.
set -euo pipefail
browser_engine=firefox
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
command -v zip >/dev/null || { echo "skipped: zip is not installed"; exit 77; }
run_browser_test pool_engine_test.mjs firefox
