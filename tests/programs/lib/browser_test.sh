# shellcheck shell=bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the browser tests: skips when the web tools or the browser are missing, builds the
# page and installs the browser drivers, then runs the node test SCRIPT (in tests/web/) against
# the page and the replay tool, in a scratch folder removed at the end (inside $WORK, removed
# with it, when an X session is running).
#   browser_engine=ENGINE   before sourcing: chromium (the default), firefox or webkit
#   run_browser_test SCRIPT [ARG...]   node SCRIPT SITE_DIR REPLAY_TOOL WORK_DIR ARG...
#   run_webkit_test SCRIPT   the same with the argument webkit, in an X session of its own
#                            (MiniBrowser has no headless mode)
source_dir=${SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
for tool in emcc node npm; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
case "${browser_engine:-chromium}" in
  chromium)
    command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
      { echo "skipped: chromium is not installed"; exit 77; } ;;
  firefox)
    command -v firefox-esr >/dev/null || command -v firefox >/dev/null ||
      { echo "skipped: firefox-esr is not installed"; exit 77; } ;;
  webkit)
    command -v WebKitWebDriver >/dev/null ||
      { echo "skipped: WebKitWebDriver (webkit2gtk-driver) is not installed"; exit 77; } ;;
  *) echo "unknown browser engine ${browser_engine}"; exit 1 ;;
esac

run_browser_test() {
  "$source_dir/tests/web/build.sh" >/dev/null
  "$source_dir/tests/web/install.sh"
  if [[ -n "${WORK:-}" ]]; then
    work=$(mktemp -d -p "$WORK")
  else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
  fi
  node "$source_dir/tests/web/$1" "$source_dir/build-web/site" "$build_dir/augensumme-replay" \
    "$work" "${@:2}"
}

run_webkit_test() {
  source "$source_dir/tests/programs/lib/x_session.sh"
  # Room for a projector's window (1920 x 1080) with its frame.
  start_x_session 2560x1600
  export GDK_BACKEND=x11
  unset WAYLAND_DISPLAY
  run_browser_test "$1" webkit
}
