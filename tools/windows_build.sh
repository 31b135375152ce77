#!/usr/bin/env bash
# Cross-builds vek and vep for 64-bit Windows with MinGW-w64 and, where wine is installed,
# runs the checks of the installed programs and the end-to-end tests on the Windows build.
#   tools/windows_build.sh [BUILD_DIR]        (default build-windows)
# Exit status 0 when the build (and the checks, if wine could run them) succeeded. Without
# wine the checks are skipped with a message, not failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=${1:-build-windows}
jobs=$(nproc 2>/dev/null || echo 2)

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null && ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "windows build: no MinGW-w64 compiler (Debian: apt-get install g++-mingw-w64-x86-64-posix)" >&2
  exit 1
fi

echo "== cross build for Windows in $build"
mkdir -p "$build"
# The tests need GoogleTest, which is not built for MinGW here; the checks below run the
# programs themselves. -Werror: the Windows build must be as warning-free as the others.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake" -DVEK_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log"
  exit 1
}
cmake --build "$build" -j "$jobs"
for program in vek vep make_sample_log; do
  [ -f "$build/$program.exe" ] || { echo "windows build: $program.exe missing" >&2; exit 1; }
done

wine=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$candidate" >/dev/null; then
    wine=$(command -v "$candidate")
    break
  fi
done
if [ -z "$wine" ]; then
  echo "windows build: built; wine is not installed, so the Windows programs were not run (skipped)"
  exit 0
fi

echo "== the Windows programs under $wine"
build=$(cd "$build" && pwd)
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=""
for candidate in wineserver "$(dirname "$wine")/wineserver64" "$(dirname "$wine")/wineserver"; do
  if command -v "$candidate" >/dev/null; then
    wineserver=$(command -v "$candidate")
    break
  fi
done
# The first start sets the prefix up and talks about it on standard error; the setup goes
# on in processes of its own, which are waited for. Then one server runs for all the
# programs started below: a program that starts while the server of the one before is
# shutting down can fail in wine itself, which would look like a failure of the program.
"$wine" "$build/vek.exe" >/dev/null 2>&1 </dev/null || true
if [ -n "$wineserver" ]; then
  timeout 300 "$wineserver" -w || true
  "$wineserver" -p
  trap '"$wineserver" -k 2>/dev/null || true' EXIT
fi
# vek without arguments writes its usage text and ends with status 1.
probe=0
"$wine" "$build/vek.exe" >/dev/null 2>&1 </dev/null || probe=$?
if [ "$probe" -ne 1 ]; then
  echo "windows build: built; wine cannot start the programs here (skipped)"
  exit 0
fi

# Wrappers under the programs' own names, for the checks; they also serve any other test
# that runs `vek` and `vep` from a folder. wine's own diagnostics are kept off standard
# error, which the checks compare byte for byte.
mkdir -p "$build/wine-bin"
for program in vek vep make_sample_log; do
  printf '#!/bin/sh\nWINEPREFIX="%s" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" exec "%s" "%s" "$@"\n' \
    "$WINEPREFIX" "$wine" "$build/$program.exe" >"$build/wine-bin/$program"
  chmod +x "$build/wine-bin/$program"
done

status=0
# The sample is written in binary mode: the same bytes as the shipped one.
work=$build/wine-work
rm -rf "$work"
mkdir -p "$work"
for session in 1 2; do
  shipped=sample/session.log
  [ "$session" = 2 ] && shipped=sample/session2.log
  (cd "$work" && "$build/wine-bin/make_sample_log" "session$session.log" "$session")
  if cmp -s "$work/session$session.log" "$shipped"; then
    echo "make_sample_log.exe writes $shipped byte for byte"
  else
    echo "FAIL: make_sample_log.exe $session differs from $shipped"
    status=1
  fi
done
bash tests/install/check_install.sh programs "$build/wine-bin" sample "$work/checks" || status=1

# The end-to-end tests, built natively but pointed at the Windows programs: they start
# the programs by path, and the wrappers start them under wine.
if [ -f tests/support/program_run.cc ] && [ -f /usr/include/gtest/gtest.h ]; then
  echo "== the end-to-end tests on the Windows programs"
  cmake -S . -B "$build/native" -DVEK_TESTS=OFF >"$build/native-configure.log"
  cmake --build "$build/native" -j "$jobs" --target log_writer analyzer merger >/dev/null
  c++ -std=c++20 -O1 -I. \
    -DVEK_PROGRAM="\"$build/wine-bin/vek\"" -DVEP_PROGRAM="\"$build/wine-bin/vep\"" \
    -DMAKE_SAMPLE_LOG_PROGRAM="\"$build/wine-bin/make_sample_log\"" -DSAMPLE_DIRECTORY="\"$source_dir/sample\"" \
    tests/end_to_end/*.cc tests/support/program_run.cc "$build/native/liblog_writer.a" "$build/native/libanalyzer.a" "$build/native/libmerger.a" \
    "$build/native/libstats.a" "$build/native/librun.a" "$build/native/libdos.a" \
    -lgtest -lgtest_main -pthread -o "$build/end_to_end_tests_under_wine"
  if ! "$build/end_to_end_tests_under_wine" --gtest_brief=1; then
    # A second run tells a fault of the programs, which fails again, from a hiccup of wine
    # (the messages of the first run show which it was).
    echo "windows build: the end-to-end tests failed under wine (above); running them once more"
    "$build/end_to_end_tests_under_wine" --gtest_brief=1 || status=1
  fi
else
  echo "end-to-end tests on the Windows programs: skipped (no tests/end_to_end or no GoogleTest)"
fi
exit "$status"
