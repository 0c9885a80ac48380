#!/bin/sh
# Installs into a fresh folder and starts the program there through its launcher.
# Usage: launch_staged.sh <build dir> <app id>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$1" --prefix "$stage/usr" >/dev/null
PATH=$stage/usr/bin:$PATH sh "$here/start_from_launcher.sh" \
    "$stage/usr/share/applications/$2.desktop" "$stage/usr/bin/ZellFreeOmenday"
