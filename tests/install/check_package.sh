#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error in it (but for the maintainer's address,
# which is a setting: VEK_PACKAGE_MAINTAINER), its programs are stripped, it installs with
# dpkg, its programs, manual pages and completion work from the system's own places, and it
# removes cleanly. Needs root; changes the system only between its dpkg -i and its dpkg -r.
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
status=0

# The default maintainer address is a placeholder that lintian rightly calls bogus; every
# other error counts.
if command -v lintian >/dev/null; then
  lintian --allow-root "$package" >"$work/lintian.log" 2>&1 || true
  errors=$(grep '^E: ' "$work/lintian.log" | grep -v -e ' bogus-mail-host ' -e ' bogus-mail-host-in-debian-changelog ' || true)
  if [ -n "$errors" ]; then
    echo "FAIL: lintian:"
    echo "$errors"
    status=1
  else
    echo "lintian: no errors ($(grep -c '^W: ' "$work/lintian.log" || true) warnings)"
  fi
else
  echo "FAIL: lintian is not installed"
  status=1
fi

# The completion does nothing without bash's completion package, and the package says so.
if ! dpkg-deb -f "$package" Recommends | grep -qw bash-completion; then
  echo "FAIL: the package does not recommend bash-completion"
  status=1
fi
dpkg -i "$package" >"$work/dpkg-install.log"
if ! grep -q ' \./usr/share/doc/vek/examples/VEKMON\.COM$' <<<"$(dpkg-deb -c "$package")"; then
  echo "FAIL: the package holds no /usr/share/doc/vek/examples/VEKMON.COM"
  status=1
fi
bash "$here/check_install.sh" programs /usr/bin /usr/share/doc/vek/examples "$work/installed" || status=1
bash "$here/check_install.sh" documents /usr || status=1
for page in vek vep; do
  if ! man -w "$page" >/dev/null 2>&1 || [ "$(man -w "$page")" != "/usr/share/man/man1/$page.1.gz" ]; then
    echo "FAIL: man -w $page does not find /usr/share/man/man1/$page.1.gz"
    status=1
  fi
  if command -v readelf >/dev/null && readelf -S "/usr/bin/$page" | grep -q -e '\.symtab' -e '\.debug_'; then
    echo "FAIL: /usr/bin/$page is not stripped"
    status=1
  fi
done
if [ "$(man -w vekmon 2>/dev/null)" != /usr/share/man/man1/vekmon.1.gz ]; then
  echo "FAIL: man -w vekmon does not find /usr/share/man/man1/vekmon.1.gz"
  status=1
fi
dpkg -r vek >"$work/dpkg-remove.log"

for file in /usr/bin/vek /usr/bin/vep /usr/share/man/man1/vek.1.gz /usr/share/man/man1/vep.1.gz /usr/share/man/man1/vekmon.1.gz /usr/share/doc/vek \
  /usr/share/bash-completion/completions/vek /usr/share/bash-completion/completions/vep; do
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
