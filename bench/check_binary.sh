#!/usr/bin/env bash
# Checks in the built vek that the speed tricks of the analysis loop that rely on the
# compiler are there: the scout's prefetch of the registry's places (GCC drops a
# prefetch in a function that it takes for one without effects), the record path inlined
# into the loop, and the two additions of a record's sectors and the two masks of a name
# left as scalar work (not joined into vector work, which costs more moves than it saves).
# Exit status 0 when they are, 1 with a line per trick missing, 77 (skipped) where objdump
# is missing or vek is not an x86-64 program.
#
# usage: bench/check_binary.sh VEK
set -euo pipefail
vek=${1:?usage: bench/check_binary.sh VEK}
if ! command -v objdump >/dev/null; then
  echo "skipped: objdump not found (install binutils)"
  exit 77
fi
format=$(objdump -f "$vek")
if ! grep -q 'x86-64' <<<"$format"; then
  echo "skipped: $vek is not an x86-64 program"
  exit 77
fi
# The function of the file view's loop (a part that the compiler moved out of line, its
# .cold clone, left out).
listing=$(objdump -d --no-show-raw-insn -C "$vek")
loop=$(awk '/^[0-9a-f]+ <(\(anonymous namespace\)::)?read_log_by_file\(.*\)( \[clone \.constprop[^]]*\])?>:$/ { inside = 1; next } inside && /^$/ { exit } inside' <<<"$listing")
if [ -z "$loop" ]; then
  echo "check_binary: no read_log_by_file in $vek"
  exit 1
fi
status=0
if ! grep -q 'prefetcht0' <<<"$loop"; then
  echo "check_binary: the scout's prefetch is missing from read_log_by_file"
  status=1
fi
if grep -Eq 'call.*<(LogReader::take|LogReader::hand_over|LogReader::scout_record|RecordPipeline::|void decode_fields|add_transfer_record|add_record|scan_name\()' <<<"$loop"; then
  echo "check_binary: a step of the record path is called, not inlined, in read_log_by_file:"
  grep -E 'call.*<(LogReader::take|LogReader::hand_over|LogReader::scout_record|RecordPipeline::|void decode_fields|add_transfer_record|add_record|scan_name\()' <<<"$loop" | sort -u
  status=1
fi
# The name scan's compares and masks are the only vector work the loop is meant to have.
if grep -Eq 'paddd|punpckl|pand' <<<"$loop"; then
  echo "check_binary: the additions of a record's sectors or the masking of a name are vector work in read_log_by_file:"
  grep -E 'paddd|punpckl|pand' <<<"$loop" | head -5
  status=1
fi
[ "$status" != 0 ] || echo "check_binary: prefetch present, record path inlined, no vector additions or masks"
exit "$status"
