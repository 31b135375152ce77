#!/usr/bin/env bash
# Compares the output of two builds of vek and vep byte for byte: stdout, stderr and exit
# status, on the benchmark's logs (both modes of vek), on a generated log and a log of
# random bytes cut at every length (both modes), and on vep merging the benchmark's
# reports. For a change that must not change what the programs write.
#
# usage: bench/compare_outputs.sh OLD_BUILD NEW_BUILD DIR
#   OLD_BUILD, NEW_BUILD  build folders with vek and vep (NEW_BUILD also make_bench_inputs)
#   DIR                   the benchmark's inputs (VEK_BENCH_DIR of bench/run.sh); scratch
#                         files are written to DIR/compare
set -euo pipefail
old=$(cd "${1:?usage: bench/compare_outputs.sh OLD_BUILD NEW_BUILD DIR}" && pwd)
new=$(cd "${2:?}" && pwd)
inputs=$(cd "${3:?}" && pwd)
scratch=$inputs/compare
rm -rf "$scratch" && mkdir -p "$scratch"
differences=0

# Runs a program of both builds with the same words; reports any difference.
same() {
  local program=$1
  shift
  local old_status=0 new_status=0
  "$old/$program" "$@" >"$scratch/old.out" 2>"$scratch/old.err" || old_status=$?
  "$new/$program" "$@" >"$scratch/new.out" 2>"$scratch/new.err" || new_status=$?
  if [ "$old_status" != "$new_status" ] || ! cmp -s "$scratch/old.out" "$scratch/new.out" ||
    ! cmp -s "$scratch/old.err" "$scratch/new.err"; then
    echo "differs: $program $*"
    differences=$((differences + 1))
  fi
}

compared=0
for log in "$inputs"/*.log; do
  same vek "$log"
  same vek "$log" /r
  compared=$((compared + 2))
done

# A generated log of 300 records and 4,000 random bytes, each cut at every length.
"$new/make_bench_inputs" standard 300 "$scratch/short.log" >/dev/null
head -c 4000 /dev/urandom >"$scratch/random.log"
for whole in "$scratch/short.log" "$scratch/random.log"; do
  size=$(wc -c <"$whole")
  for ((length = 0; length <= size; ++length)); do
    head -c "$length" "$whole" >"$scratch/cut.log"
    same vek "$scratch/cut.log"
    same vek "$scratch/cut.log" /r
    compared=$((compared + 2))
  done
done

if [ -d "$inputs/reports" ]; then
  cd "$inputs/reports"
  same vep r*.rep
  compared=$((compared + 1))
fi
echo "compare_outputs: $compared runs compared, $differences differ"
[ "$differences" = 0 ]
