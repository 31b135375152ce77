#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the programs' sources (not the
# tests). Exit status 0 when it finds nothing.
#   tools/clang_tidy.sh [BUILD_DIR]        (default build-tidy)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tidy}
jobs=$(nproc 2>/dev/null || echo 2)

tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
[ -n "$tidy" ] || { echo "clang-tidy: not installed (Debian: apt-get install clang-tidy)" >&2; exit 1; }

cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DVEK_TESTS=OFF >/dev/null
mapfile -t sources < <(git ls-files 'analyzer/*.cc' 'merger/*.cc' 'dos/*.cc' 'run/*.cc' 'stats/*.cc' 'report/*.cc' 'sample/*.cc' | grep -v '_test\.cc$')
echo "clang-tidy: ${#sources[@]} files"
if [ -n "$runner" ]; then
  "$runner" -quiet -clang-tidy-binary "$tidy" -p "$build" -j "$jobs" "${sources[@]/#/$PWD/}" >"$build/clang-tidy.log" 2>&1 ||
    status=$?
else
  "$tidy" --quiet -p "$build" "${sources[@]}" >"$build/clang-tidy.log" 2>&1 || status=$?
fi
if [ "${status:-0}" -ne 0 ] || grep -qE '(warning|error):' "$build/clang-tidy.log"; then
  grep -E -A3 '(warning|error):' "$build/clang-tidy.log" || tail -20 "$build/clang-tidy.log"
  echo "clang-tidy: findings above"
  exit 1
fi
echo "clang-tidy: clean"
