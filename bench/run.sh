#!/usr/bin/env bash
# The benchmark: builds the programs, generates its inputs into a scratch directory and
# prints, per input, the throughput, the peak resident memory, the ratio to a plain read
# of the same bytes and the instructions per record (per row for the reports); and the time
# per record of the log of a million handle pairs against that of the standard log; and the
# time per record of vek's other views (--follow-handles, --by=program, --by=run,
# --by=program,file) against that of its file view on the standard log and on the log of
# 200,000 pairs, with their peak resident memory.
#
# usage: bench/run.sh [--long]
#   --long  also runs vek, in the file view and in each other view, on a log ten times the
#           standard one, to show whether the peak memory grows with the log (about 1.7 GB of
#           scratch space, two minutes more, and some 5 GB of memory for --by=run, which keeps
#           every run)
# Environment: VEK_BENCH_DIR  scratch directory to use and keep (default: a fresh one
#                             under /tmp, removed at the end)
#              VEK_BENCH_RUNS timed runs per input, the fastest counts (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

long=no
for argument in "$@"; do
  case "$argument" in
    --long) long=yes ;;
    *) echo "usage: bench/run.sh [--long]" >&2; exit 1 ;;
  esac
done

for tool in cmake dd valgrind; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench/run.sh: $tool is needed (on Debian: apt-get install $tool)" >&2
    exit 1
  fi
done

runs=${VEK_BENCH_RUNS:-5}
build=build-bench
echo "== building in $build" >&2
cmake -S . -B "$build" -DVEK_TESTS=OFF -DVEK_BENCH=ON >/dev/null
cmake --build "$build" -j 8 --target vek vep make_bench_inputs measure record_walker >/dev/null
bin=$(cd "$build" && pwd)
# The sources built, as the figures belong to them: the commit, "-dirty" with changes beside it.
built_from=$(git describe --always --dirty 2>/dev/null || echo "sources outside git")

# The tricks of the analysis loop that rely on the compiler must be in the program measured.
echo "== checking the built vek" >&2
status=0
bash bench/check_binary.sh "$bin/vek" >&2 || status=$?
if [ "$status" != 0 ] && [ "$status" != 77 ]; then
  echo "bench/run.sh: the built vek lacks a trick it is measured with (above)" >&2
  exit 1
fi

if [ -n "${VEK_BENCH_DIR:-}" ]; then
  scratch=$VEK_BENCH_DIR
  mkdir -p "$scratch"
else
  scratch=$(mktemp -d /tmp/vek-bench.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
fi
cd "$scratch"

echo "== generating inputs in $scratch" >&2
"$bin/make_bench_inputs" standard 10000000 standard.log
"$bin/make_bench_inputs" pairs 1000000 200000 pairs.log
"$bin/make_bench_inputs" spread 4000000 1000000 spread.log
rm -rf reports && mkdir reports
"$bin/make_bench_inputs" reports 2000 1500 reports
if [ "$long" = yes ]; then "$bin/make_bench_inputs" standard 100000000 long.log; fi
report_files=$(cd reports && ls r*.rep)

# Runs a command once under the stopwatch; prints "SECONDS PEAK_KB". A failing command
# stops the benchmark with its standard error.
timed() {
  local result
  result=$("$bin/measure" "$scratch/last.out" "$scratch/last.err" -- "$@")
  set -- $result
  if [ "$3" != 0 ]; then
    echo "bench/run.sh: exit status $3 from the timed command; its standard error:" >&2
    cat "$scratch/last.err" >&2
    exit 1
  fi
  echo "$1 $2"
}

smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b < a ? b : a) }'; }
larger() { awk -v a="$1" -v b="$2" 'BEGIN { print (b > a ? b : a) }'; }

# Times the program and a plain read of the same bytes, alternately, $runs times each;
# prints "PROGRAM_SECONDS READ_SECONDS PEAK_KB" with the fastest of each and the largest peak.
side_by_side() {
  local read_command=$1
  shift
  local best=999999 best_read=999999 peak=0 figures seconds kb
  for ((run = 0; run < runs; ++run)); do
    figures=$(eval "timed $read_command")
    read -r seconds kb <<<"$figures"
    best_read=$(smaller "$best_read" "$seconds")
    figures=$(timed "$@")
    read -r seconds kb <<<"$figures"
    best=$(smaller "$best" "$seconds")
    peak=$((kb > peak ? kb : peak))
  done
  echo "$best $best_read $peak"
}

# Times two commands alternately, $runs times each; prints "FASTEST_A SLOWEST_A FASTEST_B
# SLOWEST_B".
alternately() {
  local command_a=$1 command_b=$2 seconds kb
  local fast_a=999999 slow_a=0 fast_b=999999 slow_b=0
  for ((run = 0; run < runs; ++run)); do
    read -r seconds kb <<<"$(eval "timed $command_a")"
    fast_a=$(smaller "$fast_a" "$seconds")
    slow_a=$(larger "$slow_a" "$seconds")
    read -r seconds kb <<<"$(eval "timed $command_b")"
    fast_b=$(smaller "$fast_b" "$seconds")
    slow_b=$(larger "$slow_b" "$seconds")
  done
  echo "$fast_a $slow_a $fast_b $slow_b"
}

# Instructions of a whole run of vek on the log, counted by callgrind.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" "$bin/vek" "$1" \
    >/dev/null 2>"$scratch/callgrind.err"
  awk '/^summary:/ { print $2 }' "$scratch/callgrind.out"
}

rows=()
# One line of the table: name, item count, item word, bytes, then side_by_side's figures
# and the instruction count (or -).
row() {
  rows+=("$(awk -v name="$1" -v items="$2" -v unit="$3" -v bytes="$4" -v wall="$5" -v read="$6" -v kb="$7" \
    -v ir="$8" 'BEGIN {
      ipr = ir == "-" ? "-" : sprintf("%.1f", ir / items)
      printf "%-24s %11d %-8s %9.1f %9.3f %9.3f %7.1f %12.0f %9.1f %9.2f %11s\n", name, items, unit,
        bytes / 1e6, wall, read, wall / read, items / wall, bytes / 1e6 / wall, kb / 1024, ipr
    }')")
}

log_case() {
  local name=$1 log=$2 records=$3 bytes figures ir
  bytes=$(wc -c <"$log")
  echo "== $name: timing" >&2
  figures=$(side_by_side "dd if=$log of=/dev/null bs=1M" "$bin/vek" "$log")
  ir=-
  if [ "${4:-}" = count ]; then
    echo "== $name: counting instructions (callgrind, about a minute)" >&2
    ir=$(instructions "$log")
  fi
  row "$name" "$records" records "$bytes" $figures "$ir"
}

log_case "(a) standard log" standard.log 10000000 count
log_case "(b) 200,000 pairs" pairs.log 1000000 count
log_case "(d) 1,000,000 pairs" spread.log 4000000 count

# The time per record of (d) against that of (a): the two logs timed alternately, $runs
# times each, the fastest of each counting.
echo "== (d) against (a): timing side by side" >&2
read -r fast_spread slow_spread fast_standard slow_standard <<<"$(alternately "$bin/vek spread.log" "$bin/vek standard.log")"
pairs_ratio=$(awk -v a="$fast_standard" -v as="$slow_standard" -v d="$fast_spread" -v ds="$slow_spread" 'BEGIN {
  printf "(d) against (a), side by side: %.1f ns (slowest %.1f) against %.1f ns (slowest %.1f) per record, %.2f times",
    d / 4e6 * 1e9, ds / 4e6 * 1e9, a / 1e7 * 1e9, as / 1e7 * 1e9, (d / 4e6) / (a / 1e7) }')

# vek on (a) against the plain record walker on the same log, timed alternately.
echo "== (a) against the plain record walker: timing side by side" >&2
read -r fast_vek slow_vek fast_walker slow_walker <<<"$(alternately "$bin/vek standard.log" "$bin/record_walker standard.log")"
walker_ratio=$(awk -v v="$fast_vek" -v vs="$slow_vek" -v w="$fast_walker" -v ws="$slow_walker" 'BEGIN {
  printf "(a) against the record walker, side by side: vek %.3f s (slowest %.3f), walker %.3f s (slowest %.3f), %.2f times",
    v, vs, w, ws, v / w }')

# vep: the 2,000 reports merged at once, timed alternately with cat of the same files,
# both writing to /dev/null, and the instructions per row of a whole run.
vep_case() {
  local best=999999 best_read=999999 peak=0 seconds kb status ir report_bytes report_rows
  cd reports
  report_bytes=$(cat $report_files | wc -c)
  report_rows=$(cat $report_files | grep -vc Exec)
  echo "== (c) 2,000 reports: timing" >&2
  for ((run = 0; run < runs; ++run)); do
    read -r seconds kb status <<<"$("$bin/measure" /dev/null "$scratch/last.err" -- cat $report_files)"
    best_read=$(awk -v a="$best_read" -v b="$seconds" 'BEGIN { print (b < a ? b : a) }')
    read -r seconds kb status <<<"$("$bin/measure" /dev/null "$scratch/last.err" -- "$bin/vep" $report_files)"
    if [ "$status" != 0 ]; then
      echo "bench/run.sh: exit status $status from vep; its standard error:" >&2
      cat "$scratch/last.err" >&2
      exit 1
    fi
    best=$(awk -v a="$best" -v b="$seconds" 'BEGIN { print (b < a ? b : a) }')
    peak=$((kb > peak ? kb : peak))
  done
  echo "== (c) 2,000 reports: counting instructions (callgrind, about a minute)" >&2
  valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" "$bin/vep" $report_files \
    >/dev/null 2>"$scratch/callgrind.err"
  ir=$(awk '/^summary:/ { print $2 }' "$scratch/callgrind.out")
  cd ..
  row "(c) vep, 2,000 reports" "$report_rows" rows "$report_bytes" "$best" "$best_read" "$peak" "$ir"
}
vep_case
if [ "$long" = yes ]; then log_case "(a) ten times as long" long.log 100000000; fi

# vek's views: the option of each, "" for the file view, whose loop every plain run takes.
# The views by program follow each handle through dups and execs and charge each record to a
# run of a program found from the exec records; --follow-handles does the same for the file
# view's table.
view_options=("" --follow-handles --by=program --by=run --by=program,file)
view_name() { echo "${1:-file view}"; }
view_rows=()
standard_peaks=()

# Times every view on the log in turns (file view, --follow-handles, ..., file view, ...),
# $runs turns, so that each view is timed side by side with the file view; adds a line per
# view with the fastest run of the file view and of the view, the ratio of the two and the
# view's largest peak resident set. Sets `peaks` to those peaks, in KB, by view.
views_case() {
  local name=$1 log=$2 records=$3 run index option figures seconds kb
  local best=()
  peaks=()
  for index in "${!view_options[@]}"; do
    best[index]=999999
    peaks[index]=0
  done
  echo "== $name: the views, timed in turns with the file view (--by=run a few seconds a run)" >&2
  for ((run = 0; run < runs; ++run)); do
    for index in "${!view_options[@]}"; do
      option=${view_options[index]}
      figures=$(timed "$bin/vek" "$log" ${option:+"$option"})
      read -r seconds kb <<<"$figures"
      best[index]=$(smaller "${best[index]}" "$seconds")
      peaks[index]=$((kb > peaks[index] ? kb : peaks[index]))
    done
  done
  for index in "${!view_options[@]}"; do
    view_rows+=("$(awk -v input="$name" -v view="$(view_name "${view_options[index]}")" -v records="$records" \
      -v file="${best[0]}" -v seconds="${best[index]}" -v kb="${peaks[index]}" 'BEGIN {
        ratio = seconds / file
        target = view == "file view" ? "" : ratio <= 1.5 ? "met" : "missed"
        printf "%-20s %-18s %9.3f %9.3f %7.2f %10.1f %9.2f  %s\n", input, view, file, seconds, ratio,
          seconds / records * 1e9, kb / 1024, target
      }')")
  done
}
views_case "(a) standard log" standard.log 10000000
standard_peaks=("${peaks[@]}")
views_case "(b) 200,000 pairs" pairs.log 1000000

# The peak memory of every view on the log ten times the standard one, one run each, against
# that on the standard log: only --by=run keeps something per run (every run); the others
# keep the open runs, the latest closed run of each PSP, and an entry per program and per
# program and file, so that their peak stays where it is on a longer log.
memory_rows=()
if [ "$long" = yes ]; then
  echo "== (a) ten times as long: the peak memory of each view (--by=run about a minute)" >&2
  for index in "${!view_options[@]}"; do
    option=${view_options[index]}
    figures=$(timed "$bin/vek" long.log ${option:+"$option"})
    read -r seconds kb <<<"$figures"
    memory_rows+=("$(awk -v view="$(view_name "$option")" -v standard="${standard_peaks[index]}" -v long="$kb" \
      -v seconds="$seconds" 'BEGIN {
        growth = long / standard
        target = view == "--by=run" ? "(keeps every run)" : growth <= 1.25 ? "met" : "missed"
        printf "%-18s %12.2f %12.2f %8.2f %9.3f  %s\n", view, standard / 1024, long / 1024, growth, seconds, target
      }')")
  done
fi

echo
echo "vek and vep built from $built_from"
printf "%-24s %11s %-8s %9s %9s %9s %7s %12s %9s %9s %11s\n" input items "" MB "wall s" "read s" ratio \
  "items/s" "MB/s" "peak MB" "instr/rec"
printf "%s\n" "${rows[@]}"
echo
echo "$pairs_ratio"
echo "$walker_ratio"
echo
printf "%-20s %-18s %9s %9s %7s %10s %9s  %s\n" input view "file s" "view s" ratio "ns/rec" "peak MB" \
  "at most 1.5"
printf "%s\n" "${view_rows[@]}"
if [ "${#memory_rows[@]}" -gt 0 ]; then
  echo
  printf "%-18s %12s %12s %8s %9s  %s\n" view "(a) peak MB" "x10 peak MB" growth "x10 s" "flat"
  printf "%s\n" "${memory_rows[@]}"
fi
echo
echo "wall s: fastest of $runs runs; read s: the fastest of $runs plain reads of the same bytes (dd bs=1M for"
echo "a log, cat for the reports) taken alternately with them; ratio = wall / read; MB = 10^6 bytes;"
echo "peak MB: largest peak resident set of the program's runs; instr/rec: callgrind's count for the whole run."
echo "Views: file s and view s are the fastest of $runs runs each, all views of a log timed in turns; ratio ="
echo "view s / file s, whose target is at most 1.5; ns/rec: the view's time per record."
if [ "${#memory_rows[@]}" -gt 0 ]; then
  echo "x10: the log ten times the standard one, one run of each view; growth = x10 peak / (a) peak, flat"
  echo "where it is at most 1.25 (a peak that grew with the log would be about 10)."
fi
