# The FCB records carry the drive, which the raw listing leaves out: every FCB call of
# CALLS.COM names drive C, given in the FCB or the current one.
check() {
  local names
  names=$(grep -a -o 'C:[A-Z][A-Z]*\.\?[A-Z]*' LOG.DAT | sort | uniq -c | tr -s ' ')
  if [ "$names" != " 12 C:A.DAT
 2 C:NOEXT" ]; then
    echo "FAIL: FCB names in the log:"
    echo "$names"
    status=1
  fi
}
