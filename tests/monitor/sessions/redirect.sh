# REDIR.COM runs REDCHILD.COM with IN.DAT forced onto its standard input and OUT.DAT
# onto its standard output (45h, 46h), as a shell's `<` and `>` do, and puts its own
# standard handles back afterwards. The child reads and writes only handles 0 and 1,
# never naming a file; the report, made with --follow-handles, charges its reads to
# IN.DAT and its writes to OUT.DAT through REDIR.COM's dups and the handle table that
# the child inherited. Without the option all of them would go to unknown (6 sectors
# read, 5 written).
#
# The rows of the report:
#   in dat     the child's three reads on handle 0, of 600 bytes asked (two sectors)
#              each, which brought 600, 120 and, at the end, 0 bytes: 6 sectors read
#   out dat    the child's writes on handle 1 of the 600 and the 120 bytes it read,
#              two sectors and one: 3 written
#   unknown    no reads, and the two reports, one sector each: the child's on handle 8
#              (REDIR.COM's copy of its standard output, which it inherited) and
#              REDIR.COM's own on handle 1 once that copy was forced back onto it. The
#              shell sent REDIR.COM's standard output to FACTS.TXT out of the monitor's
#              sight, so its handle 1 refers to no file of the log, and neither do the
#              copy that 45h made of it nor the child's handle 8. A 4 written to
#              OUT.DAT would say that the restore of handle 1 was missed.
#   facts txt  the one sector ERRTO.COM writes on the handle it opened itself (at the
#              PSP that REDIR.COM had: a new program there starts from its parent's
#              handles, not from what REDIR.COM left)
#   the programs, each executed once, their files' sectors as reads; VEKMON.COM, whose
#   size changes with every change of it, is left out.
report_options=(--follow-handles)
prepare() {
  printf 'the quick brown fox jumps over the lazy dog\r\n%.0s' {1..16} >IN.DAT
}
# What the child wrote reached OUT.DAT in upper case: the redirection worked in DOS, not
# only in the log.
check() {
  if ! tr a-z A-Z <IN.DAT | cmp -s - OUT.DAT; then
    echo "FAIL: OUT.DAT ($(wc -c <OUT.DAT 2>/dev/null || echo missing) bytes) is not IN.DAT (720 bytes) in upper case"
    status=1
  fi
}
