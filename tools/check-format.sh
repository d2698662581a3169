#!/bin/sh
# Checks that the C++ lines changed since a base ref follow .clang-format, with
# the clang-format that tools/install-deps.sh installs. Only changed lines are
# checked: files written before the style was committed are not reformatted
# as a whole, and a moved file counts only its changed lines. Prints where
# clang-format differs and fails when it does anywhere.
#   tools/check-format.sh [base-ref]     (default: main, else origin/main)
# To apply the style to the changed lines: git clang-format <base-ref>
set -e
cd "$(dirname "$0")/.."

base=$1
if [ -z "$base" ]; then
  for candidate in main origin/main; do
    if git rev-parse --verify --quiet "$candidate^{commit}" >/dev/null; then
      base=$candidate
      break
    fi
  done
fi
if [ -z "$base" ]; then
  echo "check-format: no base ref (main or origin/main); name one: tools/check-format.sh <ref>" >&2
  exit 2
fi
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing (tools/install-deps.sh)" >&2; exit 2; }

fork=$(git merge-base "$base" HEAD)
# One line per changed file: the file, then a --lines option per changed
# range of the working tree against the fork point. The panel font tables are
# generated; their generator owns their layout.
ranges=$(git diff -M -U0 --no-color --diff-filter=AMR "$fork" -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' \
  'tools/*.cpp' 'tools/*.h' ':!src/objects/panelfontdata.cpp' |
  awk '
    /^\+\+\+ / { if (file != "" && opts != "") print file opts; file = substr($2, 3); opts = ""; next }
    /^@@ / {
      split($3, plus, ",")
      start = substr(plus[1], 2) + 0
      count = (2 in plus) ? plus[2] + 0 : 1
      if (count > 0) opts = opts " --lines=" start ":" (start + count - 1)
    }
    END { if (file != "" && opts != "") print file opts }')

failed=0
if [ -n "$ranges" ]; then
  # Word splitting of each line into the file and its options is intended.
  while read -r file opts; do
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $opts "$file" || failed=1
  done <<EOF
$ranges
EOF
fi
if [ "$failed" -ne 0 ]; then
  echo "check-format: the lines above differ from .clang-format (fix: git clang-format $fork)" >&2
  exit 1
fi
echo "check-format: changed lines since $base follow .clang-format"
