# REGS.COM reports the registers and flags each of its calls returned: the same without
# the monitor (R0.TXT) and with it (R1.TXT).
check() {
  if ! cmp -s R0.TXT R1.TXT; then
    echo "FAIL: registers and flags differ with the monitor (- without, + with):"
    diff <(tr -d '\r' <R0.TXT) <(tr -d '\r' <R1.TXT) | head -20
    status=1
  fi
}
