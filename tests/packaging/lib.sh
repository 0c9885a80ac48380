# shellcheck shell=sh
# Shared by the packaging tests: what an installed tree holds, and how to say what went wrong.

EXE_NAME=ZellFreeOmenday
PACKAGE_NAME=zell-free-omenday

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
}

# The files an install puts under its prefix, one a line, sorted.
# Usage: expected_files <app id> <icon name> [icon sizes...]
expected_files() {
    app_id=$1
    icon_name=$2
    shift 2
    {
        echo "bin/$EXE_NAME"
        echo "share/applications/$app_id.desktop"
        echo "share/metainfo/$app_id.metainfo.xml"
        echo "share/man/man1/$EXE_NAME.1.gz"
        echo "share/doc/$PACKAGE_NAME/copyright"
        echo "share/doc/$PACKAGE_NAME/changelog.Debian.gz"
        echo "share/lintian/overrides/$PACKAGE_NAME"
        for size in "$@"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$icon_name.png"
        done
    } | LC_ALL=C sort
}

# The lines that differ between two sorted lists, as "-" (only in the first) and "+".
list_difference() {
    listing=$(mktemp)
    printf '%s\n' "$1" > "$listing"
    printf '%s\n' "$2" | diff "$listing" - | sed -n 's/^< /- /p; s/^> /+ /p'
    rm -f "$listing"
}

# The value of a key in a desktop entry's [Desktop Entry] group.
desktop_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}

# Width and height of a PNG, from its header chunk.
png_size() {
    signature=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
    # shellcheck disable=SC2046 # eight numbers, one argument each
    set -- $(od -An -tu1 -j16 -N8 "$1")
    echo "$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))x$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))"
}
