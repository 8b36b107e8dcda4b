#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The tree's static checks: scripts/lint.sh format | tidy [BUILD_DIR] | eslint | types |
# prettier | shellcheck.
#   format: clang-format must leave every C++ file as it is.
#   tidy:   clang-tidy (.clang-tidy: the naming table and the checks that pay) must find
#           nothing in any source file of the build, read with the build's
#           compile_commands.json (the default preset's build/ unless told), nor in the fuzz
#           targets. The browser-only sources need Emscripten's headers: that build's
#           warnings cover them.
#   eslint:     ESLint (eslint.config.js) over the page, its build tools and tests, and the
#               program's web library.
#   types:      tsc --checkJs (tsconfig.json: strict) over the page's scripts and its build
#               tools (web/build/tsconfig.json), typed by JSDoc.
#   prettier:   Prettier (.prettierrc.json) must leave the page's and its tests' scripts as
#               they are.
#   shell:      shellcheck (.shellcheckrc) over the scripts and the tests' shell scripts; a
#               warning that stays is disabled on its line with the reason.
# The page's tools are web/package-lock.json's, installed by web/build/install.sh.
# Prints what it finds; the status is 1 then.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}  # JOBS=N: fewer at a time on a shared machine

case "${1:-}" in
  format)
    if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
      echo "clang-format would change the files above: run clang-format -i on them"
      exit 1
    fi
    ;;
  tidy)
    build=${2:-build}
    if [[ ! -f "$build/compile_commands.json" ]]; then
      echo "$build/compile_commands.json is missing: configure that build first"
      exit 1
    fi
    # The build's own sources, each once; what it generates (the font table) is left out.
    root=$(pwd)
    mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' "$build/compile_commands.json" |
                             grep "^$root/" | grep -v "^$root/build" | sort -u)
    echo "clang-tidy: ${#sources[@]} files, $jobs at a time"
    if ! printf '%s\0' "${sources[@]}" |
        xargs -0 -n 1 -P "$jobs" clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
          2>/dev/null; then
      echo "clang-tidy found the faults above"
      exit 1
    fi
    # The fuzz targets are built only by the fuzz preset; they need nothing but the sources.
    for target in fuzz/*.cpp; do
      if ! clang-tidy --quiet --warnings-as-errors='*' "$target" -- -std=c++20 -Isrc -Ifuzz \
          2>/dev/null; then
        echo "clang-tidy found the faults above in $target"
        exit 1
      fi
    done
    ;;
  eslint)
    web/build/install.sh
    web/node_modules/.bin/eslint --max-warnings 0 .
    ;;
  types)
    web/build/install.sh
    web/node_modules/.bin/tsc -p tsconfig.json
    web/node_modules/.bin/tsc -p web/build/tsconfig.json  # the build tools, under node
    ;;
  prettier)
    web/build/install.sh
    if ! web/node_modules/.bin/prettier --check --log-level warn 'web/**/*.js' 'tests/web/*.mjs' \
        'bench/*.mjs' eslint.config.js; then
      echo "Prettier would change the files above: run web/node_modules/.bin/prettier --write on them"
      exit 1
    fi
    ;;
  shellcheck)
    mapfile -t scripts < <(git ls-files 'scripts/*.sh' 'tests/programs/*.sh' 'tests/web/*.sh' \
                             'web/build/*.sh' 'bench/*.sh')
    echo "shellcheck: ${#scripts[@]} scripts"
    shellcheck -x "${scripts[@]}"
    ;;
  *)
    echo "usage: scripts/lint.sh format | tidy [BUILD_DIR] | eslint | types | prettier | shellcheck" >&2
    exit 2
    ;;
esac
