# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# Sourced by the page's benchmarks: the page built as the page tests have it, the test browsers
# installed, and a scratch folder in $work that is removed on exit. Run from the source folder.
tests/web/build.sh >/dev/null
tests/web/install.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
