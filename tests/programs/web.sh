#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The web build in headless Chromium: title, board after mode 3, end prompt, ended page and
# restart, each compared with the headless replay's picture.
set -euo pipefail
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
for tool in emcc node npm; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
  { echo "skipped: chromium is not installed"; exit 77; }

"$source_dir/tests/web/build.sh" >/dev/null
"$source_dir/tests/web/install.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node "$source_dir/tests/web/browser_test.mjs" "$source_dir/build-web/site" \
  "$build_dir/augensumme-replay" "$work"
