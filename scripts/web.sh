#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the page and serves it on this machine: open http://127.0.0.1:8080/ (PORT=... to
# choose another port). Stop with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
tests/web/build.sh
exec node tests/web/serve.mjs build-web/site "${PORT:-8080}"
