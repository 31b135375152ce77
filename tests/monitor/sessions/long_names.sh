# LFN.COM opens and creates "A Long File Name.Text" through 716Ch: with no one to
# answer it (DOSBox 0.74 alone) nothing is logged; with LFNLYR.COM below the monitor
# serving it, the create and the open are logged as 3Ch and 3Dh, each with the long name
# as the program passed it (which vek cuts to 12 characters), and so are the write and
# the read on their handles.
check() {
  if [ "$(grep -c '^LFN_ANSWER=NONE' FACTS.TXT)" != 1 ]; then
    echo "FAIL: 716Ch was answered $(grep -c '^LFN_ANSWER=NONE' FACTS.TXT) times without LFNLYR"
    status=1
  fi
  if [ "$(LC_ALL=C grep -obaP 'A Long File Name\.Text\x00' LOG.DAT | wc -l)" != 2 ]; then
    echo "FAIL: the log does not hold the long name twice, as the program passed it"
    status=1
  fi
}
