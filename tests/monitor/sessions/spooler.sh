# SPOOLYR.COM below the monitor works under its own PSP between each two of ALTER.COM's
# 1,000 writes, as a print spooler does: a change of the current process writes
# nothing out. The 35,000 bytes of records that the rounds make fill the 4,096-byte
# buffer 8 times, and so the log is opened 8 times during them.
check() {
  if ! grep -q '^WRITE_OUTS=0008' FACTS.TXT; then
    echo "FAIL: the write-outs during the rounds were $(grep '^WRITE_OUTS=' FACTS.TXT), not 8"
    status=1
  fi
}
