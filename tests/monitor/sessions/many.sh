# The log exists already, holding one record: the monitor appends to it. MANY.COM runs
# in another directory, which must not move the log.
prepare() {
  printf '\x45\x34\x12\x05\x00\x06\x00' >LOG.DAT
}
