# IDLELYR.COM, installed after the monitor, makes DOS idle at IDLE.COM's console read
# (InDOS 1, INT 28h) and calls DOS at that time with DOS busy, when IDLE.COM has filled
# the buffer nearly full: those records wait in the reserve (none lost), and the
# monitor writes everything out at INT 28h, so that the log's size that IDLE.COM reads
# right after is where the record of that very open begins. The same with the buffer
# far from full, when only INT 28h can have written it out.
check() {
  local offsets sizes
  offsets=$(LC_ALL=C grep -obaP 'LOG\.DAT\x00' LOG.DAT | cut -d: -f1 |
    while read -r offset; do printf '%04X ' $(((offset - 4) & 0xFFFF)); done)
  sizes=$(tr -d '\r' <FACTS.TXT | sed -n 's/^LOG_SIZE=//p' | tr '\n' ' ')
  if [ "$sizes" != "$offsets" ]; then
    echo "FAIL: the log held $sizes bytes after INT 28h, not all the records before it ($offsets)"
    status=1
  fi
}
