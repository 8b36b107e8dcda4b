#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The lesson as a class sees it in WebKitGTK's MiniBrowser (in an X session of its own):
# projectors, a tablet and a phone, charts shown large, the kept pool and pupils' links, the
# pupil's QR code and the worksheet, with screenshots kept in the build folder.
set -euo pipefail
browser_engine=webkit
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
SHOT_DIR="$build_dir/screenshots/webkit" run_webkit_test classroom_engine_test.mjs
