# CRITLAYR.COM makes critical errors happen during the monitor's own work. Writes out
# where Fail is allowed (answered Fail), where only Ignore and Retry are (Ignore: the
# records count as lost, not as written) and where only Retry is (three times, then
# Fail), each losing the records of its write-out; then find-firsts of an exec answered
# Fail and Ignore (R-sec 0 both times, though the Ignore left a size in the DTA).
check() {
  if [ "$(cat ANSWERS.TXT)" != "F I RRRF F I " ]; then
    echo "FAIL: the critical errors were answered \"$(cat ANSWERS.TXT)\""
    status=1
  fi
}
