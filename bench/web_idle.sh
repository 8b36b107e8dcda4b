#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CPU of the browser page while the program waits (target: under 1 % of one core):
#   bench/web_idle.sh [SECONDS_PER_WAIT]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/web_site.sh
node tests/web/idle_cpu.mjs build-web/site "$work" "${1:-10}"
