# CRITLAYR.COM D makes a critical error that allows Retry only, and takes a disallowed
# answer as DOS does, as Abort, which ends the current process: once during a write-out
# (at CRITLAYR's own end), once during the find-first that sizes TERM.COM's exec. The
# monitor answers Retry three times and then Fail; DOS ends the monitor's stand-in, not
# the monitor: the write-out's records count as lost, the exec gets R-sec 0, the
# programs go on and later calls are logged.
check() {
  if [ "$(cat ANSWERS.TXT)" != "RRRF RRRF " ]; then
    echo "FAIL: the critical errors were answered \"$(cat ANSWERS.TXT)\""
    status=1
  fi
}
