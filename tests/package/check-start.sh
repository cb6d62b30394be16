#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts an installed Numerello on a virtual X screen and checks that its start window appears,
# with the program's name as caption and with a window icon; then ends the program.
#
#   check-start.sh <program>                  start this executable (e.g. /usr/bin/numerello)
#   check-start.sh --install <build dir>      install the build into a temporary prefix first
#
# Exits 77 (skipped) when xvfb-run, xwininfo or xprop are not installed.
set -euo pipefail

# Seconds to wait for the window.
readonly patience=30
readonly caption=Numerello

if [ "${1:-}" = "--inside" ]; then
    # Running on the virtual screen.
    program=$2
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    window=""
    for _ in $(seq $((patience * 5))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            echo "FAIL: $program ended by itself (exit status $status) before showing its window"
            exit 1
        fi
        window=$(xwininfo -root -tree | grep -F "\"$caption\":" | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    failures=0
    if [ -z "$window" ]; then
        echo "FAIL: no window captioned \"$caption\" within ${patience}s; windows present:"
        xwininfo -root -tree | grep '"' || true
        failures=1
    else
        echo "Window: $window"
        wid=$(awk '{print $1}' <<<"$window")
        # The caption can show up a moment before the icon does on a busy machine.
        icon=""
        for _ in $(seq $((patience * 5))); do
            if xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) ='; then
                icon=yes
                break
            fi
            sleep 0.2
        done
        if [ -z "$icon" ]; then
            echo "FAIL: the start window has no window icon"
            failures=1
        fi
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit "$failures"
fi

for tool in xvfb-run xwininfo xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

if [ "${1:-}" = "--install" ]; then
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    cmake --install "$2" --prefix "$tmp/usr" >/dev/null
    program=$tmp/usr/bin/numerello
else
    program=$1
fi
if [ ! -x "$program" ]; then
    echo "FAIL: $program is not an executable"
    exit 1
fi

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$program"
echo "OK: $program shows its start window"
