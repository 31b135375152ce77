# MANY.COM's session (as in the session "many") with TICKLAYR.COM calling DOS from the
# timer tick, at a fixed DOSBox speed: the ticks' own calls are logged on their own
# (FCB records of TICK.DAT) or passed on unlogged when they arrive during a logged call.
# With those records left out and the reads and writes that follow one another on one
# handle summed up (a tick's record between them stops them merging), the log must be
# the session's, and vek must read it to its end.
cycles="fixed 3000"
# DOSBox-X's FCB close closes a file handle of the current process as well: the number
# of the file the FCB had (after an FCB open and close of TICK.DAT, MANY.COM's later close
# of its handle 6 fails, and its writes to handle 5 reach the file of handle 6; a program
# of four calls shows it without the timer and without the monitor). The records that
# the programs' failing calls do not make are missing there, not lost by the monitor.
dosbox_x_skip="DOSBox-X's FCB close (10h) also closes the current process's file handle of the same number, so MANY.COM's own calls fail there (also without the monitor)"
prepare() {
  printf '\x45\x34\x12\x05\x00\x06\x00' >LOG.DAT
  : >TICK.DAT
}
# merged: the listing on stdin without TICK.DAT's records, each run of reads or writes
# of one code, handle and PSP summed into its first line.
merged() {
  awk '/ TICK\.DAT$/ {next}
       function flush() { if (held) printf "%s %5d %5d %5d %5d %5d \n", key, n[1], n[2], n[3], n[4], n[5]; held = 0 }
       ($1 == "3F" || $1 == "40") && NF == 8 {
         k = $1 " " $2 " " $3
         if (held && k == key) { for (i = 1; i <= 5; i++) n[i] += $(i + 3); next }
         flush(); key = k; for (i = 1; i <= 5; i++) n[i] = $(i + 3); held = 1; next }
       { flush(); print }
       END { flush() }'
}
check() {
  local counts written lost ticked records
  "$vek" LOG.DAT /r >raw.out 2>raw.err || echo "vek exit status $?" >>raw.err
  printf 'vek 1.00\n' >raw.err.expected
  compare raw-stderr raw.err.expected raw.err
  expected many.raw | merged >ticks.expected
  merged <raw.out >ticks.out
  compare ticks ticks.expected ticks.out
  ticked=$(grep -c ' TICK\.DAT$' raw.out || true)
  if [ "$ticked" -eq 0 ]; then
    echo "FAIL: no call of the timer tick was logged"
    status=1
  fi
  counts=$(tr -d '\r' <M01.TXT | sed -n 's/^vekmon: removed, \([0-9]*\) records written, \([0-9]*\) lost$/\1 \2/p')
  read -r written lost <<<"$counts"
  # every record but the one the log held before
  records=$(($(wc -l <raw.out) - 3))
  if [ -z "$counts" ] || [ "$lost" -ne 0 ] || [ "$written" -ne "$records" ]; then
    echo "FAIL: VEKMON /U said: $(tr -d '\r' <M01.TXT)"
    status=1
  fi
  echo "records of the timer tick: $ticked"
}
