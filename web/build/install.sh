#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the page's build and check tools of web/package-lock.json (the bundler, the
# linter, the type checker, the formatter) into web/node_modules, once: later calls find the
# install done and leave it, and two builds at once install it once.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 9<.
flock 9
if ! cmp -s package-lock.json node_modules/.installed-package-lock.json; then
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
  cp package-lock.json node_modules/.installed-package-lock.json
fi
