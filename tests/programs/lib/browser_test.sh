# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the browser tests: skips when the web tools are missing, builds the page and
# installs the browser driver, then runs the node test SCRIPT (in tests/web/) against the page
# and the replay tool, in a scratch folder removed at the end.
#   run_browser_test SCRIPT
source_dir=${SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
for tool in emcc node npm; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
  { echo "skipped: chromium is not installed"; exit 77; }

run_browser_test() {
  "$source_dir/tests/web/build.sh" >/dev/null
  "$source_dir/tests/web/install.sh"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  node "$source_dir/tests/web/$1" "$source_dir/build-web/site" "$build_dir/augensumme-replay" \
    "$work"
}
