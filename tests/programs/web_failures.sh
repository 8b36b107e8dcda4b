#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The page's load failures said on the page, in headless Chromium: the program's code or a
# script blocked, the page in one file without DecompressionStream, the lesson's part
# missing, a picture not saved.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test failure_test.mjs
