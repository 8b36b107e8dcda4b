#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The lesson's features in headless Chromium, the same test as in Firefox and WebKit (the
# Chromium-only tests web_page and web_first_use check more of it).
set -euo pipefail
source "${SOURCE_DIR:-$(dirname "$0")/../..}/tests/programs/lib/browser_test.sh"
run_browser_test lesson_engine_test.mjs chromium
