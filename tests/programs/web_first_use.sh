#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What a first use of the page showed, checked in headless Chromium: labels, overlaps, focus,
# layout shift, axe-core, the tablet's picture, the maskable icon, the order of the requests
# and the service worker's requests.
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test first_use_test.mjs
