#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The web build in headless Chromium: title, board after mode 3, end prompt, ended page and
# restart, each compared with the headless replay's picture.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test browser_test.mjs
