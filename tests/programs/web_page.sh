#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page around the program in headless Chromium: touch buttons and taps on a phone, the
# statistics panel, the CSV and PNG downloads against the replay tool, the browser's own keys,
# full screen, and the page opening again with the network gone.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test page_test.mjs
