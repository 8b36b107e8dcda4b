#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# augensumme.html, the page in one file, from file:// in headless Chromium against the replay
# tool, and its size gzipped.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test single_file_test.mjs
