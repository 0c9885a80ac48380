#!/bin/sh
# Checks the Debian package: its name and version, that every declared dependency names the
# right packages and is met on this Debian system, and that it holds exactly the installed
# tree under /usr, owned by root, with a stripped executable.
# Usage: check_deb.sh <folder with the .deb> <version> <app id> <icon name> [icon sizes...]
set -u
. "$(dirname "$0")/lib.sh"

deb_folder=$1
version=$2
app_id=$3
icon_name=$4
shift 4
icon_sizes=$*
debs=$(find "$deb_folder" -maxdepth 1 -name '*.deb')
[ "$(printf '%s\n' "$debs" | grep -c .)" -eq 1 ] || { echo "expected one .deb in $deb_folder" >&2; exit 1; }
deb=$debs
architecture=$(dpkg --print-architecture)

[ "$(basename "$deb")" = "${PACKAGE_NAME}_${version}-1_$architecture.deb" ] ||
    fail "package file is named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = "$PACKAGE_NAME" ] || fail "Package is not $PACKAGE_NAME"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "Version is not $version-1"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] || fail "Architecture is not $architecture"
for field in Maintainer Description Section Installed-Size; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the $field field is missing"
done

# The libraries the program links, as dpkg-shlibdeps finds them, and what it loads at run time:
# the package with the JPEG and ICO plugins (libqt6gui6 on Debian 12) and the fallback font.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | LC_ALL=C sort -u)
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
    printf '%s\n' "$names" | grep -qx "$needed" || fail "Depends does not name $needed: $depends"
done
# What a Wayland session needs: Xwayland for the program's own choice, Qt's Wayland plugin for
# a user's.
[ "$(dpkg-deb -f "$deb" Recommends)" = "xwayland" ] ||
    fail "Recommends is not xwayland: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Suggests)" = "qt6-wayland" ] ||
    fail "Suggests is not qt6-wayland: $(dpkg-deb -f "$deb" Suggests)"
# Each dependency must be met by what is installed here, so the package installs on this system.
saved_ifs=$IFS
IFS=,
for dependency in $depends; do
    IFS=$saved_ifs
    set -f
    # shellcheck disable=SC2046 # "name (op version)" splits into its three words
    set -- $(printf '%s' "$dependency" | tr -d '()')
    set +f
    installed=$(dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null) || installed=
    case $installed in
    "install ok installed "*)
        [ $# -lt 3 ] || dpkg --compare-versions "${installed##* }" "$2" "$3" ||
            fail "installed $1 ${installed##* } does not meet $2 $3" ;;
    *) fail "dependency $1 is not an installed package here" ;;
    esac
done
IFS=$saved_ifs

listing=$(dpkg-deb -c "$deb")
files=$(printf '%s\n' "$listing" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort)
# shellcheck disable=SC2086
expected=$(expected_files "$app_id" "$icon_name" $icon_sizes)
[ "$files" = "$expected" ] ||
    fail "package files differ from the expected ones (- expected, + packaged):
$(list_difference "$expected" "$files")"
printf '%s\n' "$listing" | awk '$6 != "./" && $6 !~ /^\.\/usr\// { bad = 1 } END { exit !bad }' &&
    fail "the package puts files outside /usr"
printf '%s\n' "$listing" | awk '$2 != "root/root" { bad = 1 } END { exit !bad }' &&
    fail "the package holds files not owned by root"
printf '%s\n' "$listing" | awk -v exe="./usr/bin/$EXE_NAME" '
    $1 ~ /^-/ && ($6 == exe ? $1 != "-rwxr-xr-x" : $1 != "-rw-r--r--") { bad = 1 }
    END { exit !bad }' && fail "file modes are not 0755 for the program and 0644 for the rest"

executable=$(mktemp)
trap 'rm -f "$executable"' EXIT
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/bin/$EXE_NAME" > "$executable"
readelf -S "$executable" | grep -q '\.debug_info' && fail "the packaged program is not stripped"

finish
