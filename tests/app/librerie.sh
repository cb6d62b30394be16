#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Which libraries each way of starting the program loads: the commands that only write text
# load nothing of Qt, not even Qt Core, nor CUPS; printing a worksheet loads Qt Core, Qt Gui and
# CUPS but not Qt Widgets, Qt's print support or Qt SVG. Read from the dynamic loader's own account
# (LD_DEBUG=files), which names every library it maps, dlopen'ed parts included.
#
#   librerie.sh <program>
set -euo pipefail

programma=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
# name | arguments | libraries that must be loaded | libraries that must not
casi=(
    "operazioni|operazioni --intervallo 999 --tipo Sottrazioni --quante 3 --seme 1|libc.so|libQt6Core libQt6Gui libcups libQt6Widgets libQt6PrintSupport libQt6Svg"
    "help|--help|libc.so|libQt6Core libQt6Gui libcups libQt6Widgets libQt6PrintSupport libQt6Svg"
    "version|--version|libc.so|libQt6Core libQt6Gui libcups libQt6Widgets libQt6PrintSupport libQt6Svg"
    "argomenti sbagliati|scheda --copie nessuna|libc.so|libQt6Core libQt6Gui libcups libQt6Widgets libQt6PrintSupport libQt6Svg"
    "scheda|scheda --intervallo 100 --tipi Addizioni --seme 1 --pdf $tmp/scheda.pdf|libQt6Core libQt6Gui libcups|libQt6Widgets libQt6PrintSupport libQt6Svg"
    "registro argomenti sbagliati|registro cancella 3B|libc.so|libQt6Core libQt6Sql libQt6Gui libcups libQt6Widgets"
    "registro|registro riassunto --registro $tmp/registro.sqlite|libQt6Core libQt6Sql|libQt6Gui libcups libQt6Widgets libQt6PrintSupport libQt6Svg"
)
for caso in "${casi[@]}"; do
    IFS='|' read -r nome argomenti caricate vietate <<<"$caso"
    rm -f "$tmp"/ld.*
    stato=0
    # shellcheck disable=SC2086 # the arguments are words
    env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT="$tmp/ld" \
        "$programma" $argomenti >/dev/null 2>"$tmp/stderr" || stato=$?
    mappa=$(cat "$tmp"/ld.* 2>/dev/null | grep -o 'file=[^ ]*' | sort -u || true)
    if [ -z "$mappa" ]; then
        echo "FAIL [$nome]: the dynamic loader wrote no account (exit status $stato)"
        cat "$tmp/stderr"
        failures=$((failures + 1))
        continue
    fi
    for libreria in $caricate; do
        grep -q "$libreria" <<<"$mappa" || {
            echo "FAIL [$nome]: $libreria is not loaded"
            failures=$((failures + 1))
        }
    done
    for libreria in $vietate; do
        if grep -q "$libreria" <<<"$mappa"; then
            echo "FAIL [$nome]: $libreria is loaded"
            failures=$((failures + 1))
        fi
    done
done
if [ ! -s "$tmp/scheda.pdf" ]; then
    echo "FAIL [scheda]: no PDF was written"
    failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "OK: ${#casi[@]} ways of starting load only what they need"
