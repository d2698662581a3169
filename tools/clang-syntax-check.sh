#!/bin/sh
# Checks that every source of the fuzz build compiles with Debian's clang,
# which the fuzz build needs while the other builds use GCC: a syntax-only
# pass over the compile commands of the README's fuzz configuration, with no
# code generated. CI runs it after the test build.
#   tools/clang-syntax-check.sh [jobs]
set -e
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
dir=build-clang-check
mkdir -p "$dir"
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DNORVIK_FUZZ=ON -DNORVIK_SANITIZE=ON -DNORVIK_TESTS=OFF \
  -DNORVIK_BENCH=OFF >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }

# The moc sources exist only once built; they are Qt's, not ours.
jq --arg generated "$PWD/$dir/" '[.[] | select(.file | startswith($generated) | not)]' \
  "$dir/compile_commands.json" >"$dir/sources.json"

# Qt's and the standard library's headers are parsed once into a
# precompiled header that the sources of src/ are checked with: that halves
# the time. It carries their macros (QT_NO_CAST_FROM_ASCII) and every Qt
# module's headers, so the sources built without those macros (the fuzz
# targets, the fake panel, the tools) are checked on their own, as they
# build: a missing include or a conversion the macros forbid shows there as
# it does in the real build.
printf '#include <%s>\n' QtWidgets/QtWidgets QtSql/QtSql QtSerialPort/QtSerialPort QtPrintSupport/QtPrintSupport algorithm functional map memory optional \
  span string vector >"$dir/prefix.h"
jq -r --arg dir "$PWD/$dir" '[.[] | select(.command | contains("-DQT_NO_CAST_FROM_ASCII"))] | max_by(.command | length)
  | "\(.command | sub(" -o [^ ]+ -c [^ ]+$"; "")) -w -x c++-header \($dir)/prefix.h -o \($dir)/prefix.pch"' \
  "$dir/sources.json" | sh

jq -r --arg pch "$PWD/$dir/prefix.pch" '.[]
  | "cd \(.directory | @sh) && \(.command | sub(" -o [^ ]+ "; " ")) -fsyntax-only -w"
    + (if .command | contains("-DQT_NO_CAST_FROM_ASCII") then " -include-pch \($pch)" else "" end)' \
  "$dir/sources.json" >"$dir/syntax-commands"
count=$(wc -l <"$dir/syntax-commands")
if ! tr '\n' '\0' <"$dir/syntax-commands" | xargs -0 -P "$jobs" -n 1 sh -c; then
  echo "clang syntax check: failed" >&2
  exit 1
fi
echo "clang syntax check: $count sources pass"
