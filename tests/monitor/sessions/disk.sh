# DISKLAYR.COM moves sectors of this floppy image in drive A during the programs' calls.
needs=(mkfs.fat)
prepare() {
  mkfs.fat -C floppy.img 1440 >/dev/null
}
