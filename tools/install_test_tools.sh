#!/usr/bin/env bash
# Installs the tools that the tests need, where this user may: run as root on a Debian or
# Ubuntu machine it installs what is missing with apt-get; run by anyone else it says in
# one line which packages are missing and the command that installs them. It never fails
# the command it stands in: the test run that follows shows every test whose tool is
# missing as skipped, with its reason, and a missing GoogleTest as a failing test.
#   tools/install_test_tools.sh
set -u

usage() {
  echo "usage: tools/install_test_tools.sh"
  echo "Installs what the tests need and is missing (as root, with apt-get and npm), or says what is missing and how to install it."
}
case "${1-}" in
  "") ;;
  -h | --help)
    usage
    exit 0
    ;;
  *)
    usage >&2
    exit 1
    ;;
esac

# What the tests need, one line each: the package, and how to tell that its tool is here.
#   libgtest-dev  GoogleTest, for the unit, end-to-end and fault tests
#   python3       the documents' examples, the check of the CSV and JSON formats
#   jq            the documents' examples that pipe JSON into it
#   bash-completion  the completion's test, which loads it as a user's bash does
#   nasm          VEKMON.COM and the DOS test programs of the monitor's sessions
#   dosbox        the monitor's sessions
#   dosfstools    mkfs.fat, the floppy images of two of those sessions
#   nodejs, npm   Node, which runs DOSBox-X for the same sessions through the npm
#                 package emulators (EMULATORS below), installed with npm for everyone
#   binutils      objdump, which finds the analysis loop's speed tricks in the built vek
#   libxml2-utils xmllint, which checks that the charts and pages are well-formed
#   librsvg2-bin  rsvg-convert, which renders the charts for their bars to be measured
#   fonts-dejavu-core  the fonts those renderings are made with
#   chromium      the browser that loads the page without a display
TOOLS=(
  "libgtest-dev  header:/usr/include/gtest/gtest.h"
  "python3       command:python3"
  "jq            command:jq"
  "bash-completion file:/usr/share/bash-completion/bash_completion"
  "nasm          command:nasm"
  "dosbox        command:dosbox"
  "dosfstools    command:mkfs.fat"
  "nodejs        command:node"
  "npm           command:npm"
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

# The npm package that runs DOSBox-X headless under Node, at the version the sessions
# were checked with (tests/monitor/run_session.sh asks for the same), and the SHA-512 of
# its tarball as the registry gave it when it was checked: a tarball with another digest
# is not installed. The package has no dependencies of its own.
EMULATORS=emulators@8.4.2
EMULATORS_INTEGRITY=sha512-oH6c89mcBF3TUABu31cVT0YSMHmTMMTQWgANNQ/+jNcJ0jHV68Ql5x1gZ+Csb7BUS+iCkY1pCVYbp09QDa+fMA==

# True when npm's packages for everyone hold EMULATORS at its version.
emulators_present() {
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 &&
    [ "$(NODE_PATH=$(npm root -g 2>/dev/null) node -e 'console.log(require(require.resolve("emulators/package.json")).version)' 2>/dev/null)" = "${EMULATORS#*@}" ]
}

# install_emulators: the npm package, where npm is and this user may install for
# everyone; otherwise a line says what to run. Never fails.
install_emulators() {
  emulators_present && return 0
  if ! command -v npm >/dev/null 2>&1; then
    return 0                            # npm itself is reported as missing
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "install_test_tools: missing the npm package $EMULATORS; install with: sudo npm install -g $EMULATORS"
    return 0
  fi
  local log folder tarball digest
  log=$(mktemp)
  folder=$(mktemp -d)
  if ! tarball=$(cd "$folder" && npm pack --silent "$EMULATORS" 2>"$log"); then
    echo "install_test_tools: could not fetch the npm package $EMULATORS (npm: $(grep -v '^$' "$log" | tail -n 1))"
  else
    digest=$(node -e 'const c = require("crypto"), f = require("fs");
      process.stdout.write("sha512-" + c.createHash("sha512").update(f.readFileSync(process.argv[1])).digest("base64"))' \
      "$folder/$tarball")
    if [ "$digest" != "$EMULATORS_INTEGRITY" ]; then
      echo "install_test_tools: the npm package $EMULATORS is not the one checked (its digest is $digest); not installed"
    elif npm install -g --no-fund --no-audit "$folder/$tarball" >"$log" 2>&1 && emulators_present; then
      echo "install_test_tools: installed the npm package $EMULATORS"
    else
      echo "install_test_tools: could not install the npm package $EMULATORS (npm: $(grep -v '^$' "$log" | tail -n 1))"
    fi
  fi
  rm -rf "$log" "$folder"
}

mapfile -t missing < <(missing_packages)
if [ ${#missing[@]} -eq 0 ]; then
  install_emulators
  emulators_present && echo "install_test_tools: every tool of the tests is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  if command -v apt-get >/dev/null 2>&1; then
    echo "install_test_tools: missing ${missing[*]}; install with: sudo apt-get install ${missing[*]}"
  else
    echo "install_test_tools: missing ${missing[*]} (Debian's names); install them with this system's package manager"
  fi
  install_emulators
  exit 0
fi

log=$(mktemp)
if { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
  >"$log" 2>&1; then
  # A package can install and still leave its tool missing: look again.
  mapfile -t still < <(missing_packages)
  if [ ${#still[@]} -eq 0 ]; then
    echo "install_test_tools: installed ${missing[*]}"
  else
    echo "install_test_tools: installed ${missing[*]}, but still missing: ${still[*]}"
  fi
else
  mapfile -t still < <(missing_packages)
  echo "install_test_tools: could not install ${still[*]:-some packages} (apt-get: $(grep -v '^$' "$log" | tail -n 1))"
fi
rm -f "$log"
install_emulators
exit 0
