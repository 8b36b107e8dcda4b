#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The lesson's features in WebKitGTK's MiniBrowser (through WebKitWebDriver, in an X session of
# its own), the same test as in Chromium and Firefox: many throws against the replay's, the
# list and the CSV's sessions, chi-squared and the convergence chart, the worksheet, and the
# first-use checks.
set -euo pipefail
browser_engine=webkit
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_webkit_test lesson_engine_test.mjs
