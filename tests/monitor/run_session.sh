#!/usr/bin/env bash
# Runs one recorded session in DOSBox without a display and compares what came of it,
# byte for byte: vek's raw listing of the log with expected/SESSION.raw, its report with
# expected/SESSION.rpt (made with the options that the session names in
# `report_options`), the monitor's messages and exit statuses with expected/SESSION.msg
# (each when there is one).
#   run_session.sh SESSION VEK VEKMON_COM WORK_DIR [EMULATOR]
# EMULATOR is dosbox (DOSBox 0.74, the default) or dosbox-x (DOSBox-X, headless under
# Node through the npm package emulators 8.4.2, run by run_dosbox_x.js).
# Exit status 0 when everything matched, 1 when not, 77 (skipped, the reason on stdout)
# without a tool the session needs or a built VEKMON.COM.
#
# sessions/SESSION.bat holds the session's commands (DOSBox's autoexec, drive C being
# WORK_DIR), which send the messages of run nn to Mnn.TXT and its exit status, when not
# 0, to Snn.TXT; sessions/SESSION.sh, when there is one, prepares disk images (`prepare`)
# and checks what the plain comparisons cannot (`check`), and may name further tools
# the session needs (`needs`), vek's options for the report (`report_options`, none
# unless set) and DOSBox's speed (`cycles`, "max" unless set). Where the
# emulators differ, it says so: `dosbox_x_skip`, the reason the session cannot run under
# DOSBox-X; `emulator` tells `prepare` and `check` which one runs.
#
# The programs write the values that depend on where DOS put them into FACTS.TXT as
# NAME=VALUE lines; a NAME met again is NAME_2, NAME_3 and so on. Expected files refer
# to them as {P:NAME}; {S:FILE} is FILE's size in sectors, as "%5u" prints it. Lines
# between "@repeat N" and "@end" stand for N copies of themselves.
set -euo pipefail

[ $# -eq 4 ] || [ $# -eq 5 ] || { echo "usage: $0 SESSION VEK VEKMON_COM WORK_DIR [EMULATOR]" >&2; exit 2; }
session=$1
vek=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
vekmon=$3
work=$4
emulator=${5:-dosbox}
here=$(cd "$(dirname "$0")" && pwd)
EMULATORS_VERSION=8.4.2

prepare() { :; }
check() { :; }
needs=()
report_options=()
cycles=max
dosbox_x_skip=
# shellcheck source=/dev/null
[ -f "$here/sessions/$session.sh" ] && source "$here/sessions/$session.sh"

# The package that holds each tool a session may need. mkfs.fat lives in the system's
# folders, which a user's PATH often lacks.
declare -A package=([dosbox]=dosbox [nasm]=nasm [mkfs.fat]=dosfstools [mcopy]=mtools [node]=nodejs)
PATH=$PATH:/usr/sbin:/sbin
case $emulator in
  dosbox) runner=dosbox ;;
  dosbox-x)
    runner=node
    [ -z "$dosbox_x_skip" ] || { echo "skipped under DOSBox-X: $dosbox_x_skip"; exit 77; }
    ;;
  *) echo "$0: unknown emulator $emulator" >&2; exit 2 ;;
esac
for tool in "$runner" nasm "${needs[@]}"; do
  command -v "$tool" >/dev/null ||
    { echo "skipped: $tool not found (install ${package[$tool]:-$tool})"; exit 77; }
done
if [ "$emulator" = dosbox-x ]; then
  # The package where npm puts what it installs for everyone (tools/install_test_tools.sh).
  NODE_PATH=$(npm root -g 2>/dev/null || true)
  export NODE_PATH
  found=$(node -e 'console.log(require(require.resolve("emulators/package.json")).version)' 2>/dev/null || true)
  [ "$found" = "$EMULATORS_VERSION" ] || {
    echo "skipped: the npm package emulators $EMULATORS_VERSION not found${found:+ (found $found)} (install it: npm install -g emulators@$EMULATORS_VERSION)"
    exit 77
  }
fi
[ -f "$vekmon" ] || {
  echo "skipped: $vekmon was not built (nasm was not found when the build was configured: install nasm and configure again)"
  exit 77
}

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
for source in "$here"/*.asm; do
  name=$(basename "$source" .asm | tr a-z A-Z)
  nasm -f bin -I"$here/" -o "$work/$name.COM" "$source"
done
cp "$vekmon" "$work/VEKMON.COM"
: >"$work/FACTS.TXT"
(cd "$work" && prepare)

if [ "$emulator" = dosbox ]; then
  {
    cat <<'CONF'
[sdl]
output=surface
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[dos]
ems=false
umb=false
[cpu]
CONF
    echo "cycles=$cycles"
    echo "[autoexec]"
    echo "mount c \"$work\""
    echo "c:"
    tr -d '\r' <"$here/sessions/$session.bat"
    echo "exit"
  } >"$work/dosbox.conf"

  # A hang fails the test instead of holding up the run.
  if ! SDL_VIDEODRIVER=dummy timeout 60 dosbox -conf "$work/dosbox.conf" -noconsole \
      >"$work/dosbox.out" 2>&1; then
    echo "FAIL: dosbox did not end by itself within 60 seconds"
    exit 1
  fi
else
  # DOSBox-X as close to the DOSBox above as it goes: no long names (716Ch unanswered, as
  # in DOS before 7), no EMS or UMBs; the folder it runs in is drive C. At "max" cycles
  # the emulator crashes in about one run of five, at a fixed 20,000 in about one of
  # eight on a loaded machine and rarely on an idle one (a WebAssembly RuntimeError in
  # the emulator, whatever the session runs).
  dosbox_x_cycles=$cycles
  [ "$cycles" != max ] || dosbox_x_cycles="fixed 20000"
  {
    cat <<'CONF'
[dos]
lfn=false
ems=false
umb=false
[cpu]
CONF
    echo "cycles=${dosbox_x_cycles}"
    echo "[autoexec]"
    echo "mount c ."
    echo "c:"
    tr -d '\r' <"$here/sessions/$session.bat"
    echo "ECHO END-OF-SESSION"
  } >"$work/dosbox-x.conf"
  # A run in which the emulator itself crashed (exit status 3, the error shown) is made
  # again, saying so, up to DOSBOX_X_RUNS runs in all: a session that fails or hangs fails
  # at once.
  DOSBOX_X_RUNS=5
  for attempt in $(seq 1 $DOSBOX_X_RUNS); do
    runner_status=0
    timeout 90 node "$here/run_dosbox_x.js" "$work" "$work/dosbox-x.conf" || runner_status=$?
    [ "$runner_status" -eq 3 ] && [ "$attempt" -lt $DOSBOX_X_RUNS ] &&
      { echo "running the session again"; continue; }
    [ "$runner_status" -eq 0 ] || exit 1
    break
  done
fi

# The substitutions, one sed command per value.
substitutions="$work/substitutions.sed"
: >"$substitutions"
declare -A seen=()
while IFS='=' read -r key value; do
  [ -n "$key" ] || continue
  seen[$key]=$((${seen[$key]:-0} + 1))
  [ "${seen[$key]}" -gt 1 ] && key="${key}_${seen[$key]}"
  echo "s/{P:$key}/$value/g" >>"$substitutions"
done < <(tr -d '\r' <"$work/FACTS.TXT")
for program in "$work"/*.COM; do
  size=$(wc -c <"$program")
  printf 's/{S:%s}/%5u/g\n' "$(basename "$program")" $(((size + 511) / 512)) >>"$substitutions"
done

# expected NAME: the expected file with its repeats expanded and its values filled in.
expected() {
  awk '/^@repeat /{n=$2; block=""; inside=1; next}
       /^@end$/{for(i=0;i<n;i++) printf "%s", block; inside=0; next}
       inside{block=block $0 "\n"; next}
       {print}' "$here/expected/$1" | sed -f "$substitutions"
}

status=0
# compare WHAT EXPECTED ACTUAL: reports a difference and marks the run failed.
compare() {
  if ! diff -u "$2" "$3" >"$work/$1.diff"; then
    echo "FAIL: $1 differs (- expected, + actual):"
    head -40 "$work/$1.diff"
    status=1
  fi
}

cd "$work"
check
if [ -f "$here/expected/$session.raw" ]; then
  (cd "$work" && "$vek" LOG.DAT /r >raw.out 2>raw.err) || echo "vek exit status $?" >>"$work/raw.err"
  expected "$session.raw" >"$work/raw.expected"
  compare raw "$work/raw.expected" "$work/raw.out"
  printf 'vek 1.00\n' >"$work/raw.err.expected"
  compare raw-stderr "$work/raw.err.expected" "$work/raw.err"
fi
if [ -f "$here/expected/$session.rpt" ]; then
  # The monitor's own program is left out: its size changes with every change of it.
  printf 'VEKMON.COM\n' >monitor.exc
  "$vek" LOG.DAT /xmonitor.exc "${report_options[@]}" >report.out 2>report.err || echo "vek exit status $?" >>report.out
  expected "$session.rpt" >report.expected
  compare report report.expected report.out
fi
if [ -f "$here/expected/$session.msg" ]; then
  # Mnn.TXT holds what run nn wrote, Snn.TXT its exit status when not 0.
  for messages in "$work"/M[0-9][0-9].TXT; do
    cat "$messages"
    run=$(basename "$messages" .TXT)
    [ ! -f "$work/S${run#M}.TXT" ] || cat "$work/S${run#M}.TXT"
  done >"$work/messages.out"
  expected "$session.msg" | sed 's/$/\r/' >"$work/messages.expected"
  compare messages "$work/messages.expected" "$work/messages.out"
fi
[ "$status" -eq 0 ] && echo "session $session: as expected"
exit "$status"
