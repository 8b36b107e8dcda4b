#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the page and serves it on this machine: open http://127.0.0.1:8080/ (PORT=... to
# choose another port). Stop with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") ;;
  -h | --help)
    cat <<'USAGE'
usage: [PORT=N] scripts/web.sh
Installs what the web build needs (Emscripten and Node.js, with apt-get), builds the page into
build-web/site/ and serves it on http://127.0.0.1:PORT/ (PORT from the environment, 8080 when
unset: PORT=8090 scripts/web.sh). Stop with Ctrl+C.
USAGE
    exit 0
    ;;
  *)
    echo "usage: [PORT=N] scripts/web.sh (--help says more)" >&2
    exit 2
    ;;
esac
scripts/setup.sh --web
tests/web/build.sh
exec node tests/web/serve.mjs build-web/site "${PORT:-8080}"
