#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release, makes the Debian package, installs it on this machine with apt-get,
# validates the installed desktop entry and AppStream metadata, and starts the installed
# program once on a virtual screen to see its start window. Exits non-zero on any failure.
# Safe to run again: the package is rebuilt and reinstalled each time.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi

bash scripts/deps.sh
cmake --preset release ${NUMERELLO_CMAKE_ARGS:-}
# Only what the package holds: the tests and benchmarks are built and run by the dev and asan
# builds.
cmake --build --preset release -j"$(nproc)" --target numerello_pacchetto

# A package left from an earlier version must not be picked up instead of the new one.
rm -f build/release/numerello_*.deb
(cd build/release && cpack -G DEB)
debs=(build/release/numerello_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: expected one Debian package in build/release, found: ${debs[*]}"
    exit 1
fi
deb=$(realpath "${debs[0]}")
echo "Package: $deb"
dpkg-deb --info "$deb"

# --reinstall: a rebuilt package of the same version must still replace the installed files.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --reinstall "$deb"

installed=$(dpkg-query -W -f='${Status} ${Version}' numerello)
expected="install ok installed $(dpkg-deb --field "$deb" Version)"
if [ "$installed" != "$expected" ]; then
    echo "FAIL: dpkg reports '$installed', expected '$expected'"
    exit 1
fi

files=$(dpkg -L numerello)
desktop=$(grep '^/usr/share/applications/.*\.desktop$' <<<"$files" || true)
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$files" || true)
if [ -z "$desktop" ] || [ -z "$metainfo" ]; then
    echo "FAIL: the package lacks a desktop entry or AppStream metadata"
    exit 1
fi
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
icon=$(sed -n 's/^Icon=//p' "$desktop")
if ! grep -q "^/usr/share/icons/hicolor/scalable/apps/$icon\.svg$" <<<"$files"; then
    echo "FAIL: the package has no scalable icon named $icon"
    exit 1
fi
echo "OK: $desktop and $metainfo are valid"

bash tests/package/check-start.sh /usr/bin/numerello
