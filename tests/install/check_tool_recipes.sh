#!/usr/bin/env bash
# The set-up's own tools, run with stand-ins for what they would change:
#  - tools/install_test_tools.sh: --help says what it does, an unknown word is refused, and
#    neither installs anything; after an apt-get that leaves a tool missing it says so;
#  - the README's package recipe: sudo in front of apt where the user is not root, and
#    none where root (who often has no sudo).
#   check_tool_recipes.sh SOURCE_DIR WORK_DIR
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work/stand-ins" "$work/build"
work=$(cd "$work" && pwd)
failures=0
checks=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# A stand-in that writes its name and words to calls.log and succeeds.
stand_in() {
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls.log"\n' "$1" "$work" >"$work/stand-ins/$1"
  chmod +x "$work/stand-ins/$1"
}
for name in apt-get apt cmake cpack sudo npm; do stand_in "$name"; done

script=$source_dir/tools/install_test_tools.sh
: >"$work/calls.log"
checks=$((checks + 1))
help=$(PATH="$work/stand-ins:$PATH" bash "$script" --help)
[ $? -eq 0 ] || fail "--help: status not 0"
[ "$help" = "usage: tools/install_test_tools.sh
Installs what the tests need and is missing (as root, with apt-get and npm), or says what is missing and how to install it." ] ||
  fail "--help wrote: $help"
checks=$((checks + 1))
PATH="$work/stand-ins:$PATH" bash "$script" --all >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "an unknown word: status not 1"
[ -s "$work/out" ] && fail "an unknown word wrote to standard output"
head -n 1 "$work/err" | grep -qx "usage: tools/install_test_tools.sh" || fail "an unknown word: no usage line"
[ -s "$work/calls.log" ] && fail "--help or an unknown word ran: $(cat "$work/calls.log")"

# After an apt-get that installs nothing, a missing tool is named as still missing. jq is
# left off a PATH that holds the other tools, and apt-get is the stand-in.
if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$work/path"
  for tool in bash sh env id grep tail rm mktemp cat head python3 nasm dosbox node npm objdump xmllint \
    rsvg-convert chromium; do
    found=$(command -v "$tool") && ln -sf "$found" "$work/path/$tool"
  done
  ln -sf "$work/stand-ins/apt-get" "$work/path/apt-get"
  checks=$((checks + 1))
  said=$(PATH="$work/path" bash "$script" 2>&1)
  case $said in
    *"installed jq, but still missing: jq"*) ;;
    *) fail "after an apt-get that left jq missing: $said" ;;
  esac
else
  echo "not run: the second look after installing (needs root, as the install does)"
fi

# The README's package recipe, the building stood in for.
recipe=$(grep -F 'apt install ./build/vek_1.00-1_' "$source_dir/README.md" | sed 's/^    //')
[ -n "$recipe" ] || { echo "FAIL: the README's package recipe was not found"; exit 1; }
printf '#!/bin/sh\necho %s\n' 1000 >"$work/stand-ins/user-id"
for who in root user; do
  : >"$work/calls.log"
  rm -f "$work/stand-ins/id"
  [ "$who" = user ] && { cp "$work/stand-ins/user-id" "$work/stand-ins/id"; chmod +x "$work/stand-ins/id"; }
  # As root the stand-in sudo is not on the PATH, as on a machine without it.
  path=$work/stand-ins
  if [ "$who" = root ]; then
    mkdir -p "$work/no-sudo"
    for name in apt cmake cpack; do ln -sf "$work/stand-ins/$name" "$work/no-sudo/$name"; done
    path=$work/no-sudo
    printf '#!/bin/sh\necho 0\n' >"$work/no-sudo/id"
    chmod +x "$work/no-sudo/id"
  fi
  checks=$((checks + 1))
  (cd "$work" && PATH="$path:$PATH" bash -c "$recipe") >/dev/null 2>&1 || fail "the recipe as $who failed"
  expected="apt install ./build/vek_1.00-1_*.deb"
  [ "$who" = user ] && expected="sudo $expected"
  grep -qxF "$expected" "$work/calls.log" || fail "the recipe as $who ran: $(tr '\n' ';' <"$work/calls.log")"
done

echo "$((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
