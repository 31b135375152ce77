#!/usr/bin/env bash
# Checks the bash completion of vek and vep: the completion function is run on a table of
# partly typed words in a folder of known files, and what it offers is compared whole.
#   check_completion.sh COMPLETION_FILE WORK_DIR
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 COMPLETION_FILE WORK_DIR" >&2; exit 2; }
# shellcheck source=/dev/null
source "$1" || exit 1
work=$2
rm -rf "$work"
mkdir -p "$work/logs" "$work/conf" "$work/xdir"
touch "$work/day1.log" "$work/day2.log" "$work/logs/mon.log" "$work/conf/office.exc" "$work/xdir/a.log" \
  "$work/xdir/xa.log"
cd "$work" || exit 1
failures=0
checks=0

# offered PROGRAM WORD_NUMBER WORD: what completing WORD as word WORD_NUMBER offers, sorted,
# one line each.
offered() {
  COMP_WORDS=("$1")
  for ((number = 1; number < $2; number++)); do COMP_WORDS+=(x); done
  COMP_WORDS+=("$3")
  COMP_CWORD=$2
  COMPREPLY=()
  _vek_complete "$1" "$3" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# expect PROGRAM WORD_NUMBER WORD OFFERED...: the whole offer, in sorted order.
expect() {
  local program=$1 number=$2 word=$3
  shift 3
  checks=$((checks + 1))
  local actual wanted
  actual=$(offered "$program" "$number" "$word")
  wanted=$(printf '%s\n' "$@" | sort)
  if [ "$actual" != "$wanted" ]; then
    echo "FAIL: $program, word $number '$word': offered [${actual//$'\n'/ }], expected [${wanted//$'\n'/ }]"
    failures=$((failures + 1))
  fi
}

# expect_includes PROGRAM WORD_NUMBER WORD OFFERED...: these are among what is offered.
expect_includes() {
  local program=$1 number=$2 word=$3
  shift 3
  local actual candidate
  actual=$(offered "$program" "$number" "$word")
  for candidate in "$@"; do
    checks=$((checks + 1))
    if ! grep -qxF -- "$candidate" <<<"$actual"; then
      echo "FAIL: $program, word $number '$word': '$candidate' not offered"
      failures=$((failures + 1))
    fi
  done
}

# Plain words complete to files and folders, paths too (bash adds the folders' slashes itself).
expect vek 1 day day1.log day2.log
expect vek 1 logs/m logs/mon.log
expect vek 2 "$work/conf/o" "$work/conf/office.exc"
expect vek 1 x xdir
expect vek 1 nothing-like-it
# After /x or /X: the exclude file behind the option, alone or glued to a log name.
expect vek 2 /xco /xconf/
expect vek 2 /xconf/o /xconf/office.exc
expect vek 2 /Xconf/o /Xconf/office.exc
expect vek 1 day1.log/xconf/o day1.log/xconf/office.exc
expect vek 2 /xd /xday1.log /xday2.log
# A word starting with a folder named x...: the /x reading and the path are both offered.
expect vek 2 xdir/xa xdir/xa.log
expect vek 2 /xxdir/a /xxdir/a.log
# A lone slash: the option letters, and the files under /.
expect_includes vek 1 / /r /x /tmp/
expect_includes vep 2 / /X /tmp/
checks=$((checks + 1))
if offered vek 1 / | grep -qxF /X || offered vep 2 / | grep -qxF /r; then
  echo "FAIL: a lone slash offers another program's letters"
  failures=$((failures + 1))
fi
# vep's first word is a report name, taken whole: no letters, no /X reading.
checks=$((checks + 1))
if offered vep 1 / | grep -qxF /X; then
  echo "FAIL: vep's first word offers the option letters"
  failures=$((failures + 1))
fi
expect vep 1 /xconf/o
expect vep 2 /Xconf/o /Xconf/office.exc
expect vep 3 day2.log/xconf/of day2.log/xconf/office.exc
# A word that starts with -: the long options, then their values.
expect vek 1 --s --sort=
expect vek 2 --t --top= --total
expect vek 1 --sort=s --sort=sr-rqst --sort=sr-pfrm --sort=sr-pct --sort=sw-rqst --sort=sw-pfrm --sort=sw-pct
expect vek 1 --sort=p --sort=pfrm
expect vek 1 --format= --format=table --format=csv --format=json --format=svg --format=html
expect vek 1 --top=a --top=all
expect vek 1 --exclude=x
# vek's views and the sort keys of its view by program; vep has neither.
expect vek 1 --by= --by=file --by=program --by=run --by=program,file
expect vek 2 --by=p --by=program --by=program,file
expect vek 2 --b --by=
expect vek 1 --f --format= --follow-handles
expect vek 1 --sort=r --sort=runs
expect vep 2 --sort=r
expect vep 2 --by=p
expect vep 2 --b
expect vep 2 --c --changed --compare
expect vep 2 --com --compare
expect vek 1 --c
expect_includes vek 1 - --quiet -q --exclude=
# Registered for both programs.
for program in vek vep; do
  checks=$((checks + 1))
  complete -p "$program" 2>/dev/null | grep -q _vek_complete || {
    echo "FAIL: no completion registered for $program"
    failures=$((failures + 1))
  }
done

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
