#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Every source file of the repository names its licence in an SPDX line near its head: the
# C++ sources, the scripts (by their extension or their #! line), the build files and the
# page. Prints the files that lack it; the status is 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

is_source() {  # FILE
  case "$1" in
    *.cpp | *.h | *.sh | *.js | *.mjs | *.cjs | *.py | *.cmake | *.html | *.css | \
      CMakeLists.txt | */CMakeLists.txt)
      return 0 ;;
  esac
  [[ "$(head -c 2 "$1" | tr -d '\0')" == "#!" ]]
}

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: the files to check are git's"
  exit 1
fi
missing=0
while IFS= read -r -d '' file; do
  [[ -f "$file" ]] || continue
  is_source "$file" || continue
  if ! head -n 5 "$file" | grep -q 'SPDX-License-Identifier: '; then
    echo "$file: no SPDX-License-Identifier line in its first five lines"
    missing=1
  fi
done < <(git ls-files -z --cached --others --exclude-standard)
exit "$missing"
