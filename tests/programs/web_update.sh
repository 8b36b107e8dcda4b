#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A build deployed while the page is open, in headless Chromium with the service worker: the
# open tab keeps its build to the end and says a new version is there; the next load has it.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test update_test.mjs
