#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Numerello need.
# Safe to run again: apt-get only installs what is missing. Uses sudo when not root.
set -euo pipefail

# Building and testing.
packages=(
    build-essential cmake
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    libcups2-dev
    libgtest-dev libbenchmark-dev
    clang-format
)
# Fonts that stand in for the worksheet and window fonts.
packages+=(fonts-comic-neue fonts-liberation2 fonts-dejavu-core)
# Running without a screen, printing and reading printed PDFs back in tests.
packages+=(xvfb xauth poppler-utils)
# Checking the desktop entry and AppStream metadata, building the Debian package, and finding
# the installed program's window on a virtual screen.
packages+=(desktop-file-utils appstream dpkg-dev x11-utils)

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
