#!/usr/bin/env bash
# Checks that installed programs run: exact bytes and exit statuses on the shipped samples.
#
#   check_install.sh install BUILD_DIR WORK_DIR
#       installs BUILD_DIR as `cmake --install` does into WORK_DIR/prefix, checks that the
#       programs, manual pages and examples are where GNUInstallDirs puts them, runs the
#       installed programs on the installed examples, and removes the install again with
#       the README's recipe. The list of installed files goes to WORK_DIR, not into the
#       build folder: a user's own install_manifest.txt there stays as it is.
#   check_install.sh programs BIN_DIR EXAMPLES_DIR WORK_DIR
#       runs BIN_DIR/vek and BIN_DIR/vep (a package installed with dpkg, or wrappers that
#       start a Windows build under wine) on the logs and exclude file in EXAMPLES_DIR.
#   check_install.sh documents ROOT
#       checks the manual pages, changelog, copyright file and bash completion under
#       ROOT/share (ROOT is /usr for the installed package).
#
# Every case runs twice: on the examples as shipped, with LF line ends, and on copies
# whose text files (exclude file, reports) have DOS line ends and a Ctrl-Z followed by a
# line that would change the result if it were read. Both must give the same bytes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
expected=$here/expected
failures=0
checks=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# same_file WHAT ACTUAL EXPECTED
same_file() {
  checks=$((checks + 1))
  if ! cmp -s "$2" "$3"; then
    fail "$1 differs from $(basename "$3")"
    diff <(od -c "$3") <(od -c "$2") | head -20 || true
  fi
}

# same_status WHAT ACTUAL EXPECTED
same_status() {
  checks=$((checks + 1))
  [ "$2" = "$3" ] || fail "$1: exit status $2, expected $3"
}

# run_case NAME STATUS PROGRAM ARGUMENTS...: runs in the current folder, output kept in
# $out/NAME.out and $out/NAME.err, compared with expected/NAME.out and expected/NAME.err.
run_case() {
  local name=$1 status=$2 program=$3
  shift 3
  local actual=0
  "$bin/$program" "$@" >"$out/$name.out" 2>"$out/$name.err" </dev/null || actual=$?
  same_status "$label $name" "$actual" "$status"
  same_file "$label $name stdout" "$out/$name.out" "$expected/$name.out"
  same_file "$label $name stderr" "$out/$name.err" "$expected/$name.err"
}

# to_dos FILE: CR LF line ends, then a Ctrl-Z and text that must never be read.
to_dos() {
  awk '{ printf "%s\r\n", $0 }' "$1" >"$1.dos"
  printf '\032*\r\nName     Ext    Exec   SR-Rqst SR-Pfrm  SR-Pct   SW-Rqst SW-Pfrm  SW-Pct\r\n' >>"$1.dos"
  printf 'x        y         1         1       1     100         1       1     100\r\n' >>"$1.dos"
  mv "$1.dos" "$1"
}

check_programs() {
  local examples=$1 work=$2
  for flavour in unix dos; do
    label=$flavour
    local dir=$work/$flavour
    out=$work/$flavour-out
    rm -rf "$dir" "$out"
    mkdir -p "$dir" "$out"
    cp "$examples/session.log" "$examples/session2.log" "$examples/sample.exclude" "$dir/"
    if [ "$flavour" = dos ]; then to_dos "$dir/sample.exclude"; fi
    cd "$dir"
    run_case session 0 vek session.log
    run_case session_excluded 0 vek session.log /xsample.exclude
    run_case raw 0 vek session.log/R
    "$bin/vek" session.log >monday.rpt 2>/dev/null
    "$bin/vek" session2.log >tuesday.rpt 2>/dev/null
    if [ "$flavour" = dos ]; then
      to_dos monday.rpt
      to_dos tuesday.rpt
    fi
    run_case merged 0 vep monday.rpt tuesday.rpt/Xsample.exclude
    printf '\075\022\012\005A.DAT\000\001' >bad.log
    run_case bad_record 1 vek bad.log
    # 4100 distinct names through FCB opens: more than the table holds. The status is
    # 32767, of which a POSIX parent sees 255.
    for number in $(seq 10000 14099); do
      printf '\017F%s.DAT\000\000\000\000\000\000\000\000\000\000\000' "$number"
    done >full.log
    run_case table_full 255 vek full.log
    run_case vek_usage 1 vek
    run_case vek_missing 1 vek missing.log
    run_case vep_usage 1 vep monday.rpt -v
    run_case vep_missing 1 vep monday.rpt missing.rpt
    cd - >/dev/null
  done
}

# is_gzip_9n FILE: FILE is gzip data without a file name and without a time stamp.
is_gzip_9n() {
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 1f8b080000000000 ]
}

# check_documents ROOT: under ROOT/share, the manual pages (gzipped with gzip -9n where gzip
# is found, which is how they are installed then), the changelog, the copyright file and the
# bash completion under both program names, each with the content of its source.
check_documents() {
  local share=$1/share source=$here/../..
  for page in vek vep; do
    checks=$((checks + 1))
    if command -v gzip >/dev/null; then
      if [ ! -f "$share/man/man1/$page.1.gz" ]; then
        fail "not installed: share/man/man1/$page.1.gz"
      elif ! is_gzip_9n "$share/man/man1/$page.1.gz"; then
        fail "share/man/man1/$page.1.gz holds a name or a time stamp (not gzip -9n)"
      elif ! gzip -dc "$share/man/man1/$page.1.gz" | cmp -s - "$source/doc/$page.1"; then
        fail "share/man/man1/$page.1.gz is not doc/$page.1"
      fi
    else
      [ -f "$share/man/man1/$page.1" ] || fail "not installed: share/man/man1/$page.1"
    fi
    same_file "completion for $page" "$share/bash-completion/completions/$page" "$source/completion/vek.bash"
  done
  same_file "copyright file" "$share/doc/vek/copyright" "$source/packaging/copyright"
  checks=$((checks + 1))
  if command -v gzip >/dev/null; then
    if ! is_gzip_9n "$share/doc/vek/changelog.Debian.gz" ||
      ! gzip -dc "$share/doc/vek/changelog.Debian.gz" | head -1 | grep -q '^vek ([0-9.]*-[0-9]*) '; then
      fail "share/doc/vek/changelog.Debian.gz is no gzip -9n Debian changelog of vek"
    fi
  else
    [ -f "$share/doc/vek/changelog.Debian" ] || fail "not installed: share/doc/vek/changelog.Debian"
  fi
}

case "${1:-}" in
  documents)
    [ $# -eq 2 ] || { echo "usage: $0 documents ROOT" >&2; exit 2; }
    check_documents "$2"
    ;;
  install)
    [ $# -eq 3 ] || { echo "usage: $0 install BUILD_DIR WORK_DIR" >&2; exit 2; }
    build=$2
    mkdir -p "$3"
    work=$(cd "$3" && pwd)
    prefix=$work/prefix
    rm -rf "$prefix"
    # `cmake --install` writes the list of what it installed into the build folder, over
    # the list of a user's own install, which the README's uninstall recipe reads. So the
    # build's install script runs from a copy that writes its list here instead.
    build=$(cd "$build" && pwd)
    manifest_line="file(WRITE \"$build/\${CMAKE_INSTALL_MANIFEST}\""
    grep -Fxq "$manifest_line" "$build/cmake_install.cmake" ||
      { echo "FAIL: $build/cmake_install.cmake does not write its list where expected"; exit 1; }
    user_manifest=$build/install_manifest.txt
    before=$( [ -e "$user_manifest" ] && cksum <"$user_manifest" || echo none)
    while IFS= read -r line; do
      if [ "$line" = "$manifest_line" ]; then
        printf '%s\n' "file(WRITE \"$work/\${CMAKE_INSTALL_MANIFEST}\""
      else
        printf '%s\n' "$line"
      fi
    done <"$build/cmake_install.cmake" >"$work/cmake_install.cmake"
    cmake -DCMAKE_INSTALL_PREFIX="$prefix" -P "$work/cmake_install.cmake" >"$work/install.log"
    checks=$((checks + 1))
    after=$( [ -e "$user_manifest" ] && cksum <"$user_manifest" || echo none)
    [ "$before" = "$after" ] || fail "the install changed $user_manifest"
    for file in bin/vek bin/vep share/doc/vek/README.md share/doc/vek/copyright \
      share/doc/vek/examples/session.log share/doc/vek/examples/session2.log \
      share/doc/vek/examples/sample.exclude; do
      checks=$((checks + 1))
      [ -f "$prefix/$file" ] || fail "not installed: $file"
    done
    check_documents "$prefix"
    for program in vek vep; do
      checks=$((checks + 1))
      [ -x "$prefix/bin/$program" ] || fail "not executable: bin/$program"
    done
    bin=$prefix/bin
    check_programs "$prefix/share/doc/vek/examples" "$work"
    # The README's uninstall recipe, on the list of this install: no file may be left, and
    # not the project's own folder either.
    (cd "$work" && xargs rm -f <install_manifest.txt &&
      sed -n 's#\(/share/doc/vek\)/.*#\1#p' install_manifest.txt | sort -u | xargs rm -rf)
    checks=$((checks + 1))
    left=$(find "$prefix" -type f | head -n 3)
    [ -z "$left" ] || fail "left after the uninstall recipe: $left"
    checks=$((checks + 1))
    [ ! -e "$prefix/share/doc/vek" ] || fail "left after the uninstall recipe: share/doc/vek"
    ;;
  programs)
    [ $# -eq 4 ] || { echo "usage: $0 programs BIN_DIR EXAMPLES_DIR WORK_DIR" >&2; exit 2; }
    bin=$(cd "$2" && pwd)
    mkdir -p "$4"
    check_programs "$(cd "$3" && pwd)" "$(cd "$4" && pwd)"
    ;;
  *)
    echo "usage: $0 install BUILD_DIR WORK_DIR | programs BIN_DIR EXAMPLES_DIR WORK_DIR | documents ROOT" >&2
    exit 2
    ;;
esac

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
