# DOS 3.30 as DOSBox reports it: the extended open of REGS.COM (a function that DOS
# lacks before 4.0) is not logged. VEKMON installed with its output redirected keeps
# none of handles 0 to 4, and a program single-stepped by a debugger takes no trap in
# DOS or in the monitor.
check() {
  if [ "$(tr -d '\r' <FACTS.TXT | grep -c '^HANDLE=00FF$')" -ne 5 ]; then
    echo "FAIL: the monitor's handles 0 to 4: $(tr -d '\r' <FACTS.TXT | grep '^HANDLE=' | tr '\n' ' ')"
    status=1
  fi
  if ! tr -d '\r' <FACTS.TXT | grep -q '^TRAPS=0000$'; then
    echo "FAIL: traps outside the program: $(tr -d '\r' <FACTS.TXT | grep '^TRAPS=')"
    status=1
  fi
}
