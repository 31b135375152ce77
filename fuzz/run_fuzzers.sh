#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz/ and runs each one for
# SECONDS (default 60), all at the same time. Fails when any target reports a crash, a leak, a
# sanitizer finding, a timeout or an abort; the input that caused it is left in
# build-fuzz/findings/ and is to become a regression input in fuzz/regressions/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=build-fuzz
targets="log_analysis_fuzzer report_reader_fuzzer exclude_fuzzer command_line_fuzzer report_views_fuzzer compare_fuzzer"

if ! command -v clang++ >/dev/null; then
  apt-get update && apt-get install -y clang
fi
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DVEK_FUZZ=ON -DVEK_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

rm -rf "$build/seeds"
"$build/make_seed_corpus" "$build/seeds"
mkdir -p "$build/findings" "$build/logs"

pids=()
for target in $targets; do
  # The working corpus is kept between runs in build-fuzz/corpus; the seeds and the saved
  # regressions are read as further corpora.
  mkdir -p "$build/corpus/$target"
  regressions=()
  [ -d "fuzz/regressions/$target" ] && regressions=("fuzz/regressions/$target")
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$build/seeds/$target" "${regressions[@]}" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
index=0
for target in $targets; do
  if wait "${pids[$index]}"; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$build/logs/$target.log" | awk '{print $2}') runs in ${seconds} s, no finding"
  else
    echo "$target: FINDING, see $build/logs/$target.log and $build/findings/"
    tail -n 40 "$build/logs/$target.log"
    failed=1
  fi
  index=$((index + 1))
done
exit "$failed"
