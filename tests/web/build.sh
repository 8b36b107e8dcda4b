#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the web build (build-web/) once at a time, for the scripts and tests that need it.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build-web
exec 9>build-web/.build.lock
flock 9
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
