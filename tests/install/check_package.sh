#!/usr/bin/env bash
# Checks the Debian package: it installs with dpkg, its programs and manual pages work
# from the system's own places, and it removes cleanly. Needs root; changes the system
# only between its dpkg -i and its dpkg -r.
#   check_package.sh BUILD_DIR WORK_DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR WORK_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)

rm -f "$build"/vek_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log")
package=$(ls "$build"/vek_*.deb)
echo "package: $(basename "$package")"

dpkg -i "$package" >"$work/dpkg-install.log"
status=0
if ! grep -q ' \./usr/share/doc/vek/examples/VEKMON\.COM$' <<<"$(dpkg-deb -c "$package")"; then
  echo "FAIL: the package holds no /usr/share/doc/vek/examples/VEKMON.COM"
  status=1
fi
bash "$here/check_install.sh" programs /usr/bin /usr/share/doc/vek/examples "$work/installed" || status=1
for page in vek vep; do
  if ! man -w "$page" >/dev/null 2>&1 || [ "$(man -w "$page")" != "/usr/share/man/man1/$page.1" ]; then
    echo "FAIL: man -w $page does not find /usr/share/man/man1/$page.1"
    status=1
  fi
done
dpkg -r vek >"$work/dpkg-remove.log"

for file in /usr/bin/vek /usr/bin/vep /usr/share/man/man1/vek.1 /usr/share/man/man1/vep.1 /usr/share/doc/vek; do
  if [ -e "$file" ]; then
    echo "FAIL: still there after dpkg -r: $file"
    status=1
  fi
done
if dpkg -s vek >/dev/null 2>&1 && [ "$(dpkg-query -W -f='${Status}' vek)" != "deinstall ok config-files" ]; then
  echo "FAIL: dpkg still lists vek as installed"
  status=1
fi
[ "$status" -eq 0 ] && echo "package installs, runs and removes cleanly"
exit "$status"
