#!/bin/sh
# Starts the program the way its launcher does, on a fresh settings folder, and checks that
# the start-at-login entry it writes starts that same installed executable.
# Usage: start_from_launcher.sh <launcher .desktop> <installed executable>
# The launcher's command is looked up on PATH, as a desktop does.
set -u
. "$(dirname "$0")/lib.sh"

desktop=$1
installed=$2

scratch=$(mktemp -d)
program=
cleanup() {
    [ -z "$program" ] || kill -KILL "$program" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/$EXE_NAME/$EXE_NAME.ini
entry=$XDG_CONFIG_HOME/autostart/$EXE_NAME.desktop

exec_line=$(desktop_value "$desktop" Exec)
case $exec_line in
*[%\"\'\\]*) echo "launcher Exec '$exec_line' needs a full Desktop Entry parser" >&2; exit 1 ;;
esac
set -f
# shellcheck disable=SC2086 # a plain command line splits at its blanks
set -- $exec_line
set +f
resolved=$(command -v "$1") || { echo "launcher command '$1' is not on PATH" >&2; exit 1; }
[ "$(readlink -f "$resolved")" = "$(readlink -f "$installed")" ] ||
    { echo "launcher starts $resolved, not $installed" >&2; exit 1; }

# Starts the launcher's command, waits until <file> exists, then ends the program as the
# session does; the program handles the signal only once its start is complete.
# Usage: run_until <file> <command...>
run_until() {
    file=$1
    shift
    "$@" &
    program=$!
    while [ ! -e "$file" ]; do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$program" 2>/dev/null
    wait "$program"
    status=$?
    program=
    [ -e "$file" ] || { echo "the program ended with $status before writing $file" >&2; exit 1; }
    [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
}

# The first start writes the defaults, start at login off.
run_until "$settings" "$@"
grep -qx 'AutorunStartUp=False' "$settings" || fail "the first start did not store AutorunStartUp=False"
[ ! -e "$entry" ] || fail "the first start wrote a start-at-login entry"

# With start at login stored as chosen, the next start writes the entry.
sed -i 's/^AutorunStartUp=False$/AutorunStartUp=True/' "$settings"
run_until "$entry" "$@"

[ "$(desktop_value "$entry" Exec)" = "$(readlink -f "$installed") /STARTUP" ] ||
    fail "start-at-login Exec is '$(desktop_value "$entry" Exec)', not '$installed /STARTUP'"
[ "$(desktop_value "$entry" Icon)" = "$(desktop_value "$desktop" Icon)" ] ||
    fail "start-at-login Icon '$(desktop_value "$entry" Icon)' differs from the launcher's"
report=$(desktop-file-validate "$entry" 2>&1) || fail "start-at-login entry is invalid: $report"

finish
