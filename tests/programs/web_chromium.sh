#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's main paths in headless Chromium, the same test as in Firefox and WebKit: title,
# board, taps, panel and saved picture against the replay tool, the keyboard, no console
# errors, and the page without the features an older browser lacks; the served page and
# augensumme.html from file://.
set -euo pipefail
browser_engine=chromium
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test engine_test.mjs chromium
