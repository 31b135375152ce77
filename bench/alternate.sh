#!/usr/bin/env bash
# Times two programs on the same arguments alternately (A B A B ...) with the benchmark's
# stopwatch, their output thrown away, and prints the fastest, the median and the slowest
# run of each and the ratio of the medians: for two builds, or a build and the record
# walker, compared side by side in one run.
#
# usage: bench/alternate.sh MEASURE RUNS PROGRAM_A PROGRAM_B ARGUMENTS...
#   MEASURE  the stopwatch built with the benchmark (build-bench/measure)
set -euo pipefail
measure=${1:?usage: bench/alternate.sh MEASURE RUNS PROGRAM_A PROGRAM_B ARGUMENTS...}
runs=${2:?}
program_a=${3:?}
program_b=${4:?}
shift 4
times_a=()
times_b=()
for ((run = 0; run < runs; ++run)); do
  for side in a b; do
    if [ "$side" = a ]; then program=$program_a; else program=$program_b; fi
    read -r seconds kb status <<<"$("$measure" /dev/null /dev/null -- "$program" "$@")"
    if [ "$status" != 0 ]; then
      echo "alternate: exit status $status from $program $*" >&2
      exit 1
    fi
    if [ "$side" = a ]; then times_a+=("$seconds"); else times_b+=("$seconds"); fi
  done
done
summary() { printf "%s\n" "$@" | sort -g | awk '{ t[NR] = $1 } END { printf "%.3f %.3f %.3f", t[1], t[int((NR + 1) / 2)], t[NR] }'; }
read -r fast_a median_a slow_a <<<"$(summary "${times_a[@]}")"
read -r fast_b median_b slow_b <<<"$(summary "${times_b[@]}")"
echo "A $program_a: fastest $fast_a s, median $median_a s, slowest $slow_a s"
echo "B $program_b: fastest $fast_b s, median $median_b s, slowest $slow_b s"
awk -v a="$median_a" -v b="$median_b" -v fa="$fast_a" -v fb="$fast_b" \
  'BEGIN { printf "A/B: %.3f (medians), %.3f (fastest)\n", a / b, fa / fb }'
