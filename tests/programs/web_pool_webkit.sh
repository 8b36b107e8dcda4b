#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# "Ergebnisse sammeln" in WebKitGTK's MiniBrowser (in an X session of its own): throw lists, a
# Windows-1252 copy and a .zip pooled.
set -euo pipefail
browser_engine=webkit
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
command -v zip >/dev/null || { echo "skipped: zip is not installed"; exit 77; }
run_webkit_test pool_engine_test.mjs
