#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# One of the page's checks (tests/web/SCRIPT) in one browser engine: chromium, firefox or
# webkit (MiniBrowser, in an X session of its own). tests/CMakeLists.txt runs every check of
# its table in every engine (or in those the table names for it).
#   engine_test.sh SCRIPT ENGINE
set -euo pipefail
script=$1
browser_engine=$2
source "${SOURCE_DIR:-$(dirname "$0")/../../..}/tests/programs/lib/browser_test.sh"
if [[ "$script" == pool_engine_test.mjs || "$script" == pool_test.mjs ]]; then
  command -v zip >/dev/null || { echo "skipped: zip is not installed"; exit 77; }
fi
if [[ "$browser_engine" == webkit ]]; then
  run_webkit_test "$script"
else
  run_browser_test "$script" "$browser_engine"
fi
