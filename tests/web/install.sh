#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the browser driver of package-lock.json into tests/web/node_modules, once: the
# browser tests run in parallel, and a fresh install under a test that is already running
# would take its modules away from it. Later calls find the install done and leave it.
set -euo pipefail
cd "$(dirname "$0")"
# The lock is on this folder itself: npm ci empties node_modules, a lock file there would go.
exec 9<.
flock 9
if ! cmp -s package-lock.json node_modules/.installed-package-lock.json; then
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
  cp package-lock.json node_modules/.installed-package-lock.json
fi
