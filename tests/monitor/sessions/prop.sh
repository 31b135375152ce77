# PROP.COM's pseudo-random calls: vek reads the whole log with status 0, the part of it
# that PROP.COM made equals what PROP.COM expected (EXPECT.DAT, listed by vek too) line
# for line and is followed by the three calls that wrote EXPECT.DAT, and VEKMON /U wrote
# every record of the log and lost none.
dosbox_x_skip="PROP.COM crashes DOSBox-X (a WebAssembly RuntimeError in the emulator), also without the monitor"
check() {
  local exec_line expected_lines records
  "$vek" LOG.DAT /r >raw.out 2>raw.err || echo "vek exit status $?" >>raw.err
  printf 'vek 1.00\n' >raw.err.expected
  compare raw-stderr raw.err.expected raw.err
  "$vek" EXPECT.DAT /r >expect.out 2>expect.err || echo "vek exit status $?" >>expect.err
  compare expect-stderr raw.err.expected expect.err
  exec_line=$(grep -n -a -m1 '^4B .* PROP\.COM$' raw.out | cut -d: -f1)
  if [ -z "$exec_line" ]; then
    echo "FAIL: no exec of PROP.COM in the log"
    status=1
    return
  fi
  expected_lines=$(($(wc -l <expect.out) - 2))
  tail -n +3 expect.out >prop.expected
  psp=$(tail -n 1 prop.expected | cut -c9-12)
  printf '3C 0000 %s     1     0     0     0     0 EXPECT.DAT\n' "$psp" >>prop.expected
  tail -n +$((exec_line + 1)) raw.out | head -n $((expected_lines + 1)) |
    sed '/ EXPECT\.DAT$/s/^3C 00.. /3C 0000 /' >prop.out
  compare prop prop.expected prop.out
  # a name may hold a line feed: the records are the lines that start like one
  records=$(grep -a -c -E '^[0-9A-F]{2} [0-9A-F]{4} [0-9A-F]{4} ' raw.out)
  if [ "$(tr -d '\r' <M01.TXT)" != "vekmon 1.00
vekmon: removed, $records records written, 0 lost" ]; then
    echo "FAIL: VEKMON /U said: $(tr -d '\r' <M01.TXT)"
    status=1
  fi
  echo "PROP.COM: $expected_lines records of $records in the log"
}
