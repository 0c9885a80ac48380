#!/usr/bin/env bash
# The Windows program, installed by its installer and driven by mouse and keyboard under Wine.
# Each test runs in a fresh prefix on a private X server with openbox and an XEmbed tray.
# Usage: run_wine_tests.sh SETUP.EXE VERSION WORK-FOLDER [TEST...]
# OMENDAY_WINE_TRIALS runs each test that many times (default 1).
set -uo pipefail

setup=$(realpath "$1")
version=$2
work=$3
shift 3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"

caption="Zell Omenday v$version"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZellFreeOmenday'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
settings_key='HKCU\Software\ZellFreeOmenday\Settings'
# The main window's client area (458 x 458 below the menu bar) and the exit screen's (741 x 315)
# tell the two windows apart, since every window of the program has the same caption.
main_width=458
exit_screen_width=741

failures=()
fail() {
    failures+=("$*")
    echo "    FAIL: $*"
    return 1
}
not() { ! "$@"; }
# value_is KEY NAME DATA: the registry value holds exactly DATA (read anew at each call).
value_is() { [ "$(reg_value "$1" "$2")" = "$3" ]; }
check() {
    local what=$1
    shift
    "$@" >/dev/null || fail "$what"
}

# --- driving the program ------------------------------------------------------------------

install_program() {
    "$WINE" "$setup" /S || fail "setup /S exit status $?"
    "$WINESERVER" -w
    install_folder=$(reg_value "$uninstall_key" InstallLocation) || fail "no InstallLocation"
    exe="$install_folder\\ZellFreeOmenday.exe"
}

# start_program [ARGUMENT...]: starts the installed program by its Windows path, as a shortcut
# does, so the program sees the path the user installed it to.
start_program() {
    started_at=$(date +%s%N)
    "$WINE" "$exe" "$@" >/dev/null 2>&1 &
    program=$!
}

# The program's windows of a given client width, visible now.
program_windows() {
    local id
    for id in $(visible_windows_named "^$caption\$"); do
        read -r _ _ width _ < <(window_geometry "$id")
        [ "$width" = "$1" ] && echo "$id"
    done
}
main_window() { program_windows "$main_width" | head -n1 | grep .; }
exit_screen() { program_windows "$exit_screen_width" | head -n1 | grep .; }
no_main_window() { ! main_window >/dev/null; }
icon() { docked_icons | head -n1 | grep .; }
no_icon() { ! icon >/dev/null; }
program_ended() { ! kill -0 "$program" 2>/dev/null; }

# close_window WINDOW: the window manager's close (openbox's Alt+F4), as the close box does.
# The key is pressed as a person presses it, for the window manager to catch; it closes the
# focused window, so the window manager must have focused this one first.
close_window() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    wait_until 5 is_active "$1" || return 1
    xdotool key alt+F4 2>/dev/null
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# click_client WINDOW X Y: a click at a place of the main window given in twips from the corner
# of the area below the menu bar, as the controls' places are given.
click_client() {
    xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15 + menu_bar_height)) click 1
}
menu_bar_height=${OMENDAY_MENU_BAR_HEIGHT:-20}

double_click_icon() {
    local id=$1
    read -r x y w h < <(window_geometry "$id")
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 80 1
}

# A synthetic right click opens and closes the menu at once: press, wait, release, as a hand
# does.
right_click_icon() {
    local id=$1
    read -r x y w h < <(window_geometry "$id")
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) mousedown 3
    sleep 0.3
    xdotool mouseup 3
}

visible_top_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | sort; }

# centred WINDOW: the window's middle is within a frame's width of the screen's.
centred() {
    read -r x y w h < <(window_geometry "$1")
    local dx=$((x + w / 2 - SCREEN_WIDTH / 2)) dy=$((y + h / 2 - SCREEN_HEIGHT / 2))
    [ ${dx#-} -le 16 ] && [ ${dy#-} -le 40 ]
}

# --- the tests ----------------------------------------------------------------------------

# Silent install: files, shortcut and the Uninstall entry; an install over an older version
# upgrades it; an install while the program runs leaves everything as it is.
test_install() {
    install_program || return 1
    local folder
    folder=$(unix_path "$install_folder")
    check "the program is installed under the user's Programs folder" \
        test "$install_folder" = "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Zell Omenday"
    check "ZellFreeOmenday.exe installed" test -f "$folder/ZellFreeOmenday.exe"
    check "Uninstall.exe installed" test -f "$folder/Uninstall.exe"
    check "Start-menu shortcut" test -f "$(unix_path "C:\\users\\$(id -un)\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Zell Omenday.lnk")"
    check "DisplayName" test "$(reg_value "$uninstall_key" DisplayName)" = "Zell Omenday"
    check "DisplayVersion" test "$(reg_value "$uninstall_key" DisplayVersion)" = "$version"
    check "Publisher" test "$(reg_value "$uninstall_key" Publisher)" = "Quorvane Softwares"
    check "DisplayIcon" test "$(reg_value "$uninstall_key" DisplayIcon)" = "$exe,0"
    check "UninstallString" test "$(reg_value "$uninstall_key" UninstallString)" = "\"$install_folder\\Uninstall.exe\""
    local size
    size=$(($(reg_value "$uninstall_key" EstimatedSize)))
    check "EstimatedSize in KB ($size)" test "$size" -gt 1000

    # An older version: another program file and version in the same place.
    printf 'older' >"$folder/ZellFreeOmenday.exe"
    "$WINE" reg add "$uninstall_key" /v DisplayVersion /d 1.0 /f >/dev/null 2>&1
    "$WINE" "$setup" /S
    "$WINESERVER" -w
    check "an upgrade replaces the program" test "$(stat -c %s "$folder/ZellFreeOmenday.exe")" -gt 1000000
    check "an upgrade writes the new version" test "$(reg_value "$uninstall_key" DisplayVersion)" = "$version"

    # While the program runs, a silent install gives up and changes nothing.
    start_program
    wait_until 30 main_window >/dev/null || fail "the program's window did not map"
    local before
    before=$(stat -c %Y "$folder/ZellFreeOmenday.exe")
    sleep 1
    "$WINE" "$setup" /S
    local status=$?
    check "an install while the program runs fails ($status)" test "$status" -ne 0
    check "an install while the program runs leaves it in place" \
        test "$(stat -c %Y "$folder/ZellFreeOmenday.exe")" = "$before"
    check "the running program goes on" kill -0 "$program"
}

# First start: the window maps with its content drawn, and the first-start values are stored.
test_first_start() {
    install_program || return 1
    start_program
    local window
    window=$(wait_until 30 main_window && main_window) || { fail "the main window did not map"; return 1; }
    echo "    start to window (new prefix): $((($(date +%s%N) - started_at) / 1000000)) ms"
    sleep 1
    local colours
    colours=$(colours_in "$window")
    check "the window shows a picture, not a blank area ($colours colours)" test "${colours:-0}" -gt 200
    check "Hour" test "$(reg_value "$settings_key" Hour)" = 7
    check "Minute" test "$(reg_value "$settings_key" Minute)" = 0
    check "Second" test "$(reg_value "$settings_key" Second)" = 0
    local card
    card=$(reg_value "$settings_key" Card)
    check "Card is a rune ($card)" test "${card:-0}" -ge 1 -a "${card:-0}" -le 25
    check "Date" test -n "$(reg_value "$settings_key" Date)"
    check "SelectedRuneGold" test "$(reg_value "$settings_key" SelectedRuneGold)" = True
    local set
    for set in Ice Jade Spirit Stone; do
        check "SelectedRune$set" test "$(reg_value "$settings_key" "SelectedRune$set")" = False
    done
    check "the first start writes no start-at-login entry" not reg_value "$run_key" ZellFreeOmenday

    # Start to window in the warm prefix, five times.
    local trial times=()
    for trial in 1 2 3 4 5; do
        "$WINESERVER" -k
        "$WINESERVER" -w
        start_program
        wait_until 30 main_window >/dev/null || { fail "no window on start $trial"; continue; }
        times+=($((($(date +%s%N) - started_at) / 1000000)))
        # A later start opens on the rune card, with its picture.
        if [ "$trial" = 1 ]; then
            sleep 1
            colours=$(colours_in "$(main_window)")
            check "a later start shows the card's picture ($colours colours)" test "${colours:-0}" -gt 1000
        fi
    done
    echo "    start to window (warm prefix, ms): ${times[*]}"
}

# The close box docks the icon, a double-click brings the window back, centred, five times; the
# menu opens on the right button's release and its "Exit" ends the program through the exit
# screen.
test_tray() {
    install_program || return 1
    start_program
    local window trip
    window=$(wait_until 30 main_window && main_window) || { fail "the main window did not map"; return 1; }
    for trip in 1 2 3 4 5; do
        close_window "$window"
        check "trip $trip: the close box hides the window" wait_until 10 no_main_window || break
        local docked
        docked=$(wait_until 10 icon && icon) || { fail "trip $trip: no icon in the tray"; break; }
        double_click_icon "$docked"
        window=$(wait_until 10 main_window && main_window) ||
            { fail "trip $trip: a double-click did not bring the window back"; break; }
        check "trip $trip: the window comes back centred ($(window_geometry "$window"))" \
            wait_until 3 centred "$window"
        # The next close docks a new icon; an old one still going away must not be taken for it.
        check "trip $trip: bringing the window back removes the icon" wait_until 10 no_icon
    done

    close_window "$window"
    wait_until 10 no_main_window
    local docked before menu
    docked=$(wait_until 10 icon && icon) || { fail "no icon for the menu"; return 1; }
    before=$(visible_top_windows)
    right_click_icon "$docked"
    sleep 0.5
    menu=$(comm -13 <(echo "$before") <(visible_top_windows) | head -n1)
    check "the right button's release opens the menu" test -n "$menu" || return 1
    sleep 0.3
    check "the menu stays open after the release" xwininfo -id "$menu" | grep -q IsViewable
    # "Exit" is the second of the menu's two entries.
    read -r x y w h < <(window_geometry "$menu")
    xdotool mousemove $((x + w / 2)) $((y + h * 3 / 4)) click 1
    local screen
    screen=$(wait_until 10 exit_screen && exit_screen) || { fail "Exit shows no exit screen"; return 1; }
    check "Exit removes the icon" wait_until 5 no_icon
    close_window "$screen"
    check "closing the exit screen ends the program" wait_until 10 program_ended
    wait "$program"
    local status=$?
    check "the program ends with status 0 ($status)" test "$status" -eq 0
}

# "Run at start-up" writes the Run value with the quoted path and /STARTUP, and removes it; a
# /STARTUP start with the tray choice shows the icon only.
test_startup() {
    install_program || return 1
    start_program
    local window
    window=$(wait_until 30 main_window && main_window) || { fail "the main window did not map"; return 1; }
    sleep 0.5
    # optRun, optDontRun and chkSysTray in the "Display Mode" group of the settings panel, which
    # a first start shows.
    local group_x=$((60 + 3135)) group_y=$((600 + 3090))
    # Another program's value under the same key, which the program must leave alone.
    "$WINE" reg add "$run_key" /v OtherProgram /d '"C:\other.exe" /tray' /f >/dev/null 2>&1
    click_client "$window" $((group_x + 120 + 100)) $((group_y + 240 + 112))
    check "Run at start-up writes the exact Run value" \
        wait_until 5 value_is "$run_key" ZellFreeOmenday "\"$exe\" /STARTUP"
    click_client "$window" $((group_x + 120 + 100)) $((group_y + 720 + 142))
    check "Do not run removes the Run value" wait_until 5 not reg_value "$run_key" ZellFreeOmenday
    check "another program's Run value stays" value_is "$run_key" OtherProgram '"C:\other.exe" /tray'
    click_client "$window" $((group_x + 120 + 100)) $((group_y + 240 + 112))
    wait_until 5 reg_value "$run_key" ZellFreeOmenday >/dev/null
    click_client "$window" $((group_x + 360 + 100)) $((group_y + 465 + 127))
    check "the tray choice is stored" wait_until 5 value_is "$settings_key" RunAtSysTray True

    "$WINESERVER" -k
    "$WINESERVER" -w
    start_program /STARTUP
    check "a /STARTUP start docks the icon" wait_until 30 icon
    sleep 2
    check "a /STARTUP start with the tray choice shows no window" no_main_window
}

# A second copy says so and ends; the first runs on.
test_second_copy() {
    install_program || return 1
    start_program
    local first=$program
    wait_until 30 main_window >/dev/null || { fail "the main window did not map"; return 1; }
    start_program
    local box
    box=$(wait_until 30 visible_windows_named '^Zell Omenday$' && visible_windows_named '^Zell Omenday$' | head -n1) ||
        { fail "the second copy showed no message"; return 1; }
    check "the second copy waits for its message to be answered" kill -0 "$program"
    # Enter as a person presses it, on the box once it has the focus: elsewhere it would work
    # the first copy's focused button.
    xdotool windowactivate --sync "$box" 2>/dev/null
    check "the box takes the focus" wait_until 5 is_active "$box"
    xdotool key Return 2>/dev/null
    check "the second copy ends" wait_until 10 program_ended
    check "the first copy runs on" kill -0 "$first"
    # Under Wine the first copy's window is now and then unmapped for a moment as the box goes.
    check "the first copy's window stays" wait_until 5 main_window
}

# The end of the Windows session: settings saved, no exit screen, the process ends.
test_session_end() {
    install_program || return 1
    start_program
    wait_until 30 main_window >/dev/null || { fail "the main window did not map"; return 1; }
    wait_until 10 icon >/dev/null
    check "before the session ends, only the first start's values are stored" \
        not reg_value "$settings_key" AutorunStartUp
    "$WINE" wineboot -e -s >/dev/null 2>&1 &
    local ender=$! saw_exit_screen=0
    local deadline=$((SECONDS + 30))
    while ! program_ended && [ $SECONDS -lt $deadline ]; do
        exit_screen >/dev/null && saw_exit_screen=1
        sleep 0.1
    done
    check "the end of the session ends the program" program_ended || return 1
    wait "$ender"
    wait "$program"
    echo "    exit status at the end of the session: $?"
    check "no exit screen at the end of the session" test "$saw_exit_screen" -eq 0
    check "the session's end saves the settings" test "$(reg_value "$settings_key" AutorunStartUp)" = False
    check "the session's end saves the tray choice" test "$(reg_value "$settings_key" SystemTray)" = False
}

# Silent uninstall: program, shortcut, Uninstall entry and Run value gone; the settings stay.
test_uninstall() {
    install_program || return 1
    start_program
    wait_until 30 main_window >/dev/null || { fail "the main window did not map"; return 1; }
    "$WINESERVER" -k
    "$WINESERVER" -w
    "$WINE" reg add "$run_key" /v ZellFreeOmenday /d "\"$exe\" /STARTUP" /f >/dev/null 2>&1
    local folder
    folder=$(unix_path "$install_folder")
    "$WINE" "$(unix_path "$install_folder\\Uninstall.exe")" /S
    # The uninstaller runs from a copy of itself, so its end is the end of every Wine process.
    "$WINESERVER" -w
    check "the program folder is gone" test ! -e "$folder"
    check "the shortcut is gone" test ! -e "$(unix_path "C:\\users\\$(id -un)\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Zell Omenday.lnk")"
    check "the Uninstall entry is gone" not reg_key_exists "$uninstall_key"
    check "the Run value is gone" not reg_value "$run_key" ZellFreeOmenday
    check "the settings stay" test "$(reg_value "$settings_key" Hour)" = 7
}

# --- running them -------------------------------------------------------------------------

all_tests=(install first_start tray startup second_copy session_end uninstall)
[ $# -gt 0 ] && all_tests=("$@")
trials=${OMENDAY_WINE_TRIALS:-1}
status=0
summary=()
for name in "${all_tests[@]}"; do
    passed=0
    for ((trial = 1; trial <= trials; ++trial)); do
        echo "== $name ($trial/$trials)"
        failures=()
        if session_start "$work/$name"; then
            "test_$name"
        else
            fail "the Wine session did not start"
        fi
        session_end
        if [ ${#failures[@]} -eq 0 ]; then
            passed=$((passed + 1))
        else
            status=1
        fi
    done
    summary+=("$(printf '%-14s %d/%d' "$name" "$passed" "$trials")")
done
printf '%s\n' "Windows paths under Wine (trials passed/run):" "${summary[@]}"
exit $status
