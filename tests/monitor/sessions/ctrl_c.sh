# BRKLAYR.COM below the monitor makes DOS's Ctrl-C checks, which DOSBox does not, and
# CTRLC.COM presses Ctrl-C inside its writes with BREAK on. A shell-like handler that
# never returns: the interrupted write adds no record, every later call, the exec of
# TERM.COM among them, is logged, and VEKMON /S, run by that shell (its messages in
# M00.TXT), finds the monitor installed. (ERRTO.COM gets the PSP that the program before
# it had, and its facts are not used: DOSBox 0.74 loses those of the run inside the
# shell, which come between writes of the shell's redirected output.) Handlers that return to repeat the write (IRET,
# RETF with carry clear): one record for it. One that asks DOS to end the program: the
# write adds none. Ctrl-C as a program ends with BREAK on: the write-out is not ended
# by DOS. /S, /F and /U work afterwards.
check() {
  if [ "$(grep -c '^BREAK_RUNS=0001' FACTS.TXT)" != 2 ]; then
    echo "FAIL: the repeating INT 23h handlers did not each run once"
    status=1
  fi
}
