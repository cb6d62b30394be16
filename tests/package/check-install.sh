#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks what a desktop needs to find the program:
# the executable, a valid desktop entry, valid AppStream metadata and the icon in every size,
# all under the same application id.
#
#   check-install.sh [--program] <build dir> <application id> <icon size>...
#
# --program: the build has the executable, so it must be installed too.
# Exits 77 (skipped) when the validators are not installed.
set -euo pipefail

expect_program=0
if [ "${1:-}" = "--program" ]; then
    expect_program=1
    shift
fi
build=$1
id=$2
shift 2
sizes=("$@")

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
    cat "$tmp/install.log"
    echo "FAIL: cmake --install"
    exit 1
}

share=$prefix/share
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml

# Desktop entry: valid, and pointing at this program and its icon.
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
    key() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(key Icon)" = "$id" ] || fail "desktop entry Icon='$(key Icon)', expected '$id'"
    exec_name=$(key Exec)
    exec_name=${exec_name%% *}
    if [ "$expect_program" = 1 ] && [ ! -x "$prefix/bin/$exec_name" ]; then
        fail "desktop entry starts '$exec_name', which is not installed in bin/"
    fi
else
    fail "missing share/applications/$id.desktop"
fi

# AppStream metadata: valid, with the same id, launching the desktop entry above.
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
    grep -q "<id>$id</id>" "$metainfo" || fail "metadata id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "metadata does not launch $id.desktop"
    binary=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
    [ "$binary" = "${exec_name:-}" ] ||
        fail "metadata provides binary '$binary', the desktop entry starts '${exec_name:-}'"
else
    fail "missing share/metainfo/$id.metainfo.xml"
fi

if [ "$expect_program" = 1 ] && [ ! -x "$prefix/bin/numerello" ]; then
    fail "missing executable bin/numerello"
fi

# Icons: the scalable drawing and one PNG of exactly the right size per theme folder.
icons=$share/icons/hicolor
svg=$icons/scalable/apps/$id.svg
if [ -f "$svg" ]; then
    grep -q '<svg' "$svg" || fail "$svg is not an SVG drawing"
else
    fail "missing icons/hicolor/scalable/apps/$id.svg"
fi
png_signature='137 80 78 71 13 10 26 10'
for size in "${sizes[@]}"; do
    png=$icons/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "missing icons/hicolor/${size}x${size}/apps/$id.png"
        continue
    fi
    signature=$(od -An -tu1 -N8 "$png" | xargs)
    [ "$signature" = "$png_signature" ] || fail "${size}x${size} icon is not a PNG"
    # Width and height are the big-endian 32-bit numbers at bytes 16 and 20 of the header.
    read -r -a wh <<<"$(od -An -tu1 -j16 -N8 "$png")"
    width=$(((wh[0] << 24) | (wh[1] << 16) | (wh[2] << 8) | wh[3]))
    height=$(((wh[4] << 24) | (wh[5] << 16) | (wh[6] << 8) | wh[7]))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "${size}x${size} icon is ${width}x${height}"
done

[ -f "$share/doc/numerello/copyright" ] || fail "missing doc/numerello/copyright"

# The installed program finds its printing part where it was installed.
if [ "$expect_program" = 1 ] && [ -x "$prefix/bin/numerello" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/numerello" scheda --intervallo 100 \
        --tipi Addizioni --pdf "$tmp/scheda.pdf" >"$tmp/scheda.log" 2>&1 || true
    [ -s "$tmp/scheda.pdf" ] || fail "the installed numerello does not print: $(cat "$tmp/scheda.log")"
fi

if [ "$failures" -gt 0 ]; then
    echo "Installed files:"
    (cd "$prefix" && find . -type f | sort)
    exit 1
fi
echo "OK: installed program, desktop entry, metadata and ${#sizes[@]} icon sizes for $id"
