#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds the program and the replay tool, and starts the program
# with the arguments given (scripts/run.sh --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target augensumme augensumme-replay -j "$(nproc)"
exec build/augensumme "$@"
