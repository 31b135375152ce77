# The log on a floppy image with 6 clusters free: MANY.COM's session (as in the session
# "many") does not fit. The log must hold whole records only, exactly the first ones of
# that session, as many as VEKMON /U says were written, and the rest counted as lost.
# DOSBox-X does not take mkfs.fat's layout of a 160 KB floppy: there the image is a
# 360 KB one, which FILL.COM leaves with 6 clusters free as well.
needs=(mkfs.fat)
prepare() {
  if [ "$emulator" = dosbox-x ]; then
    mkfs.fat -C small.img 360 >/dev/null
  else
    mkfs.fat -C small.img 160 >/dev/null
  fi
}
check() {
  local counts written lost
  counts=$(tr -d '\r' <M01.TXT | sed -n 's/^vekmon: removed, \([0-9]*\) records written, \([0-9]*\) lost$/\1 \2/p')
  read -r written lost <<<"$counts"
  if [ -z "$counts" ] || [ "$lost" -eq 0 ] || [ $((written + lost)) -ne 1214 ]; then
    echo "FAIL: VEKMON /U said: $(tr -d '\r' <M01.TXT)"
    status=1
    return
  fi
  "$vek" LOG.DAT /r >raw.out 2>raw.err || echo "vek exit status $?" >>raw.err
  # many.raw without the record that session's log held before (its third line)
  expected many.raw | awk -v n=$((written + 3)) 'NR != 3 && NR <= n' >raw.expected
  compare raw raw.expected raw.out
  printf 'vek 1.00\n' >raw.err.expected
  compare raw-stderr raw.err.expected raw.err
}
