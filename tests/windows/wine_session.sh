# A private Windows for one test: a fresh Wine prefix with Wine's own fonts, in a private X
# server (Xvfb) with openbox and an XEmbed tray (trayer). Sourced by run_wine_tests.sh.

WINE=$(command -v wine64 || true)
[ -n "$WINE" ] || [ ! -x /usr/lib/wine/wine64 ] || WINE=/usr/lib/wine/wine64
[ -n "$WINE" ] || WINE=$(command -v wine)
WINESERVER=$(command -v wineserver || true)
[ -n "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver
WINE_FONTS=/usr/share/wine/fonts
SCREEN_WIDTH=1024
SCREEN_HEIGHT=768

export WINEDEBUG=-all
# Wine writes nothing into the desktop's menus, and fetches no browser or .NET runtime.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
unset WAYLAND_DISPLAY

session_pids=()

# session_start FOLDER: a new prefix in FOLDER/prefix and a new desktop on its own display.
session_start() {
    local folder=$1
    rm -rf "$folder"
    mkdir -p "$folder"
    export WINEPREFIX=$folder/prefix

    local display_file=$folder/display
    Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp \
        3>"$display_file" >/dev/null 2>&1 &
    session_pids+=($!)
    wait_until 10 test -s "$display_file" || { echo "    Xvfb gave no display"; return 1; }
    export DISPLAY=:$(cat "$display_file")
    openbox --sm-disable >/dev/null 2>&1 &
    session_pids+=($!)
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 >"$folder/trayer.log" 2>&1 &
    session_pids+=($!)
    wait_until 10 tray_host_window >/dev/null || { echo "    trayer showed no panel:"; cat "$folder/trayer.log"; return 1; }

    "$WINE" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w
    # Debian's Wine uses its own fonts only from the prefix; without them "MS Shell Dlg" falls
    # back to a serif face.
    cp "$WINE_FONTS"/* "$WINEPREFIX/drive_c/windows/Fonts/"
}

# session_end: ends every Wine process of the prefix and the desktop, and removes the prefix.
session_end() {
    "$WINESERVER" -k 2>/dev/null
    "$WINESERVER" -w 2>/dev/null
    local pid
    for pid in "${session_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${session_pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    session_pids=()
    rm -rf "$WINEPREFIX"
}

# wait_until SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds or time is up.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# wine_path FILE-IN-PREFIX: the Unix path of a path under C:\.
unix_path() {
    printf '%s/drive_c/%s' "$WINEPREFIX" "$(printf '%s' "${1#C:\\}" | tr '\\' '/')"
}

# reg_value KEY NAME: the data of one registry value, or failure when it is missing.
reg_value() {
    local out
    out=$("$WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r') || return 1
    printf '%s\n' "$out" | sed -n "s/^    $2    REG_[A-Z_]*    //p" | grep -m1 '' || return 1
}

reg_key_exists() {
    "$WINE" reg query "$1" >/dev/null 2>&1
}

# The X windows of the desktop, by their name and visibility.
visible_windows_named() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null
}

# trayer's panel, the window the icons are docked in.
tray_host_window() {
    xdotool search --classname '^panel$' 2>/dev/null | head -n1 | grep .
}

# The icons docked in the tray. Wine's icons are windows of its explorer.exe, embedded in
# sockets of the panel.
docked_icons() {
    local host
    host=$(tray_host_window) || return 1
    xwininfo -tree -id "$host" 2>/dev/null | awk '/\("explorer\.exe" "explorer\.exe"\)/ {print $1}'
}

# window_geometry WINDOW: "x y width height" of its area on the screen.
window_geometry() {
    # With no window named, xwininfo would wait for one to be clicked.
    [ -n "$1" ] || return 1
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^  Width/ {w = $NF} /^  Height/ {h = $NF} END {print x, y, w, h}'
}

# colours_in WINDOW: how many different colours a picture of the window holds.
colours_in() {
    [ -n "$1" ] || return 1
    import -window "$1" png:- 2>/dev/null | convert png:- -format '%k' info: 2>/dev/null
}
