#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's main paths in headless Firefox (Debian's firefox-esr, driven through WebDriver
# BiDi), the same test as in Chromium and WebKit.
set -euo pipefail
browser_engine=firefox
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test engine_test.mjs firefox
