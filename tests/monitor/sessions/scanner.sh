# SCANLYR.COM below the monitor opens and closes every program file at its exec under
# its own PSP, as a resident scanner does. EXECS.COM runs a program that is not there
# and one for which memory is short (errors 2 and 8), then one that runs: only that
# one is counted, its record closed at its own first call, after the scanner's calls.
check() {
  if [ "$(grep '^ERROR=' FACTS.TXT | tr -d '\r' | tr '\n' ' ')" != "ERROR=0002 ERROR=0008 " ]; then
    echo "FAIL: the failed execs did not fail with errors 2 and 8"
    status=1
  fi
}
