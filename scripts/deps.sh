#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Numerello need.
# Safe to run again: apt-get only installs what is missing. Uses sudo when not root.
set -euo pipefail

# Building and testing.
packages=(
    build-essential cmake ccache
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    libqt6sql6-sqlite
    libcups2-dev libqrencode-dev
    libgtest-dev libbenchmark-dev
    clang-format
)
# Qt's own Italian texts for the file, print and preview dialogs it draws, and lrelease to build
# ours for the texts Qt's catalogue leaves in English.
packages+=(qt6-translations-l10n qt6-l10n-tools)
# The charts of the teacher's register window.
# (Debian 12 packages Qt Charts without the OpenGL files its CMake configuration asks for.)
packages+=(qt6-charts-dev libqt6opengl6-dev)
# The teacher's password for the school's server, kept (when she asks) in the desktop's keyring.
packages+=(qtkeychain-qt6-dev)
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes, llvm-symbolizer for reports.
packages+=(clang-14 libclang-rt-14-dev llvm-14)
# Fonts that stand in for the worksheet and window fonts.
packages+=(fonts-comic-neue fonts-liberation2 fonts-dejavu-core)
# Running without a screen, printing and reading printed PDFs back in tests, their QR codes too.
packages+=(xvfb xauth poppler-utils zbar-tools)
# Checking the desktop entry and AppStream metadata, building the Debian package, and finding
# the installed program's window on a virtual screen.
packages+=(desktop-file-utils appstream dpkg-dev file x11-utils)

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"

# The register on a school's server: Qt SQL's PostgreSQL driver, and PostgreSQL 15 for the tests'
# own throwaway cluster (scripts/postgres.sh). Debian would make and start a cluster of its own
# when the server is installed: the tests need none, so none is made.
if [ ! -e /etc/postgresql-common/createcluster.conf ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    "${sudo[@]}" mkdir -p /etc/postgresql-common
    echo "create_main_cluster = false" | "${sudo[@]}" tee /etc/postgresql-common/createcluster.conf >/dev/null
fi
bash "$(dirname "$0")/install-missing.sh" postgresql-15 libqt6sql6-psql
