#!/usr/bin/env bash
# Installs the tools that the tests need, where this user may: run as root on a Debian or
# Ubuntu machine it installs what is missing with apt-get; run by anyone else it says in
# one line which packages are missing and the command that installs them. It never fails
# the command it stands in: the test run that follows shows every test whose tool is
# missing as skipped, with its reason, and a missing GoogleTest as a failing test.
#   tools/install_test_tools.sh
set -u

# What the tests need, one line each: the package, and how to tell that its tool is here.
#   libgtest-dev  GoogleTest, for the unit, end-to-end and fault tests
#   python3       the documents' examples, the check of the CSV and JSON formats
#   jq            the documents' examples that pipe JSON into it
#   nasm          VEKMON.COM and the DOS test programs of the monitor's sessions
#   dosbox        the monitor's sessions
#   dosfstools    mkfs.fat, the floppy images of two of those sessions
#   binutils      objdump, which finds the analysis loop's speed tricks in the built vek
#   libxml2-utils xmllint, which checks that the charts and pages are well-formed
#   librsvg2-bin  rsvg-convert, which renders the charts for their bars to be measured
#   fonts-dejavu-core  the fonts those renderings are made with
#   chromium      the browser that loads the page without a display
TOOLS=(
  "libgtest-dev  header:/usr/include/gtest/gtest.h"
  "python3       command:python3"
  "jq            command:jq"
  "nasm          command:nasm"
  "dosbox        command:dosbox"
  "dosfstools    command:mkfs.fat"
  "binutils      command:objdump"
  "libxml2-utils command:xmllint"
  "librsvg2-bin  command:rsvg-convert"
  "fonts-dejavu-core file:/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
  "chromium      command:chromium"
)

# True when the tool that `check` names is here. Commands are looked for on PATH and in
# the system folders, which a user's PATH often lacks (mkfs.fat is in /usr/sbin).
present() {
  local check=$1
  case $check in
    header:*) [ -f "${check#header:}" ] ;;
    file:*) [ -f "${check#file:}" ] ;;
    command:*)
      local name=${check#command:}
      command -v "$name" >/dev/null 2>&1 || [ -x "/usr/sbin/$name" ] || [ -x "/sbin/$name" ]
      ;;
  esac
}

missing_packages() {
  local line package check
  for line in "${TOOLS[@]}"; do
    read -r package check <<<"$line"
    present "$check" || printf '%s\n' "$package"
  done
}

mapfile -t missing < <(missing_packages)
if [ ${#missing[@]} -eq 0 ]; then
  echo "install_test_tools: every tool of the tests is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  if command -v apt-get >/dev/null 2>&1; then
    echo "install_test_tools: missing ${missing[*]}; install with: sudo apt-get install ${missing[*]}"
  else
    echo "install_test_tools: missing ${missing[*]} (Debian's names); install them with this system's package manager"
  fi
  exit 0
fi

log=$(mktemp)
if { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
  >"$log" 2>&1; then
  echo "install_test_tools: installed ${missing[*]}"
else
  mapfile -t still < <(missing_packages)
  echo "install_test_tools: could not install ${still[*]:-some packages} (apt-get: $(grep -v '^$' "$log" | tail -n 1))"
fi
rm -f "$log"
exit 0
