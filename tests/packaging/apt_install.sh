#!/bin/sh
# Installs the Debian package with apt, starts the program through the installed launcher,
# removes the package and checks nothing of it is left. Changes the system, so it runs only
# as root and never where the package is installed already.
# Usage: apt_install.sh <folder with the .deb> <app id>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v apt-get >/dev/null || skip "no apt-get"
! dpkg-query -W -f='${Status}' "$PACKAGE_NAME" 2>/dev/null | grep -q installed ||
    skip "$PACKAGE_NAME is installed on this system already"

deb=$(find "$(cd "$1" && pwd)" -maxdepth 1 -name '*.deb' | head -n 1)
app_id=$2
export DEBIAN_FRONTEND=noninteractive
# Another apt run on the machine may hold the lock for a while; wait for it rather than fail.
apt_get() {
    apt-get -o DPkg::Lock::Timeout=60 -y -qq "$@"
}

remove() {
    apt_get remove "$PACKAGE_NAME" >/dev/null 2>&1
}
trap remove EXIT
trap 'exit 1' HUP INT TERM

apt_get install --no-install-recommends "$deb" >/dev/null ||
    { echo "apt-get install $deb failed" >&2; exit 1; }
packaged=$(dpkg-query -L "$PACKAGE_NAME" | while read -r path; do
    [ -d "$path" ] || echo "$path"
done)
[ -x "/usr/bin/$EXE_NAME" ] || fail "/usr/bin/$EXE_NAME is not installed"

# The desktop starts the launcher's command from the standard PATH.
PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    sh "$here/start_from_launcher.sh" "/usr/share/applications/$app_id.desktop" \
    "/usr/bin/$EXE_NAME" || fail "starting from the installed launcher"

trap - EXIT
apt_get remove "$PACKAGE_NAME" >/dev/null || fail "apt-get remove failed"
status=$(dpkg-query -W -f='${Status}' "$PACKAGE_NAME" 2>/dev/null)
case $status in
"" | *not-installed) ;;
*) fail "after removal the package is '$status'" ;;
esac
for path in $packaged; do
    [ ! -e "$path" ] || fail "$path is left after removal"
done

finish
