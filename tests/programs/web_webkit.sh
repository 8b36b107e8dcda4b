#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's main paths in WebKitGTK's MiniBrowser (through WebKitWebDriver), the engine of
# Safari on iPads, the same test as in Chromium and Firefox. MiniBrowser has no headless mode:
# it runs in an X session of its own.
set -euo pipefail
browser_engine=webkit
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_webkit_test engine_test.mjs
