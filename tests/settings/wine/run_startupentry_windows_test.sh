#!/bin/sh
# Cross-builds the Windows startup entry with its test and runs it in a fresh Wine prefix.
# Usage: run_startupentry_windows_test.sh <source root> <work folder>
# Needs the Debian packages g++-mingw-w64-x86-64 and wine64.
set -eu

source_root=$1
work=$2
here=$source_root/tests/settings/wine

cxx=${MINGW_CXX:-x86_64-w64-mingw32-g++}
wine=$(command -v wine64 || true)
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
[ -n "$wine" ] || wine=$(command -v wine || true)
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || [ ! -x /usr/lib/wine/wineserver ] || wineserver=/usr/lib/wine/wineserver

if ! command -v "$cxx" >/dev/null 2>&1 || [ -z "$wine" ] || [ -z "$wineserver" ]; then
    echo "missing $cxx or wine: install g++-mingw-w64-x86-64 and wine64" >&2
    exit 1
fi

rm -rf "$work"
mkdir -p "$work"

"$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -O1 -static \
    -I "$here/qt" -I "$source_root/src" \
    "$source_root/src/platform/RunKey_windows.cpp" \
    "$source_root/src/settings/StartupEntry_windows.cpp" \
    "$here/startupentry_windows_test.cpp" \
    -ladvapi32 -o "$work/startupentry_windows_test.exe"

WINEPREFIX=$work/prefix
WINEDEBUG=-all
# No browser or runtime downloads while the prefix is made, and no display needed.
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
unset DISPLAY WAYLAND_DISPLAY

status=0
"$wine" "$work/startupentry_windows_test.exe" || status=$?
"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
exit "$status"
