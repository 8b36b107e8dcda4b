#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The teacher's camera in headless Chromium: its fake camera plays pupils' QR codes, each is
# pooled once, from the server and from the page opened as a file; screenshots in
# build-web/screenshots/camera/.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test camera_test.mjs
