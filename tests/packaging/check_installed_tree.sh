#!/bin/sh
# Checks an installed tree: exactly the expected files, and the launcher, the metadata, the
# icons and the manual page agreeing on the names they share.
# Usage: check_installed_tree.sh <prefix> <app id> <icon name> [icon sizes...]
set -u
. "$(dirname "$0")/lib.sh"

prefix=$1
app_id=$2
icon_name=$3
shift 3
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
expected=$(expected_files "$app_id" "$icon_name" "$@")
[ "$actual" = "$expected" ] ||
    fail "installed files differ from the expected ones (- expected, + installed):
$(list_difference "$expected" "$actual")"

[ -x "$prefix/bin/$EXE_NAME" ] || fail "bin/$EXE_NAME is not executable"
for file in $(cd "$prefix" && find share -type f); do
    [ ! -x "$prefix/$file" ] || fail "$file is executable"
done

# The launcher must start the installed program and name the theme icon that is installed.
[ "$(desktop_value "$desktop" Exec)" = "$EXE_NAME" ] ||
    fail "launcher Exec is '$(desktop_value "$desktop" Exec)', not the installed $EXE_NAME"
[ "$(desktop_value "$desktop" TryExec)" = "$EXE_NAME" ] || fail "launcher TryExec is wrong"
[ "$(desktop_value "$desktop" Icon)" = "$icon_name" ] ||
    fail "launcher Icon is '$(desktop_value "$desktop" Icon)', the theme icon is '$icon_name'"

grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
grep -q "<icon type=\"stock\">$icon_name</icon>" "$metainfo" || fail "metainfo icon is wrong"
grep -q "<binary>$EXE_NAME</binary>" "$metainfo" || fail "metainfo does not provide $EXE_NAME"
grep -Eq '<image>https://[^<]+/rune-card\.png</image>' "$metainfo" ||
    fail "metainfo has no https screenshot of the rune card"
grep -Eq '@[A-Z_]+@' "$desktop" "$metainfo" && fail "a configure placeholder was left unfilled"

for size in "$@"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
    [ -f "$icon" ] || continue
    [ "$(png_size "$icon")" = "${size}x${size}" ] ||
        fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done

# The manual page must render without warnings and give man -k its NAME line.
man_page=$prefix/share/man/man1/$EXE_NAME.1.gz
if gzip -t "$man_page"; then
    warnings=$(gzip -dc "$man_page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "manual page warnings: $warnings"
    lexgrog "$man_page" | grep -q "$EXE_NAME - " || fail "manual page has no whatis line"
    gzip -dc "$man_page" | grep -Eq '@[A-Z_]+@' && fail "manual page placeholder left unfilled"
else
    fail "$man_page is no gzip file"
fi

finish
