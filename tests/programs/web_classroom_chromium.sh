#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The lesson as a class sees it in headless Chromium: projectors, a tablet and a phone, charts
# shown large, the kept pool and pupils' links, the pupil's QR code and the worksheet, with
# screenshots kept in the build folder.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
SHOT_DIR="$build_dir/screenshots/chromium" run_browser_test classroom_engine_test.mjs chromium
