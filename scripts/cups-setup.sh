#!/usr/bin/env bash
# Prepares a real print queue for the end-to-end printing test: installs CUPS and the cups-pdf
# printer if missing, starts the CUPS scheduler when it is not running (without systemd, as in
# CI containers) and makes a cups-pdf queue named PDF the default printer. Needs root (or sudo).
# Safe to run again.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi

bash "$(dirname "$0")/install-missing.sh" cups printer-driver-cups-pdf poppler-utils

scheduler_running() {
    LC_ALL=C lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

if ! scheduler_running; then
    "${sudo[@]}" mkdir -p /run/cups
    # cupsd puts itself in the background unless told otherwise.
    "${sudo[@]}" cupsd
    for _ in $(seq 1 60); do
        scheduler_running && break
        sleep 0.5
    done
    if ! scheduler_running; then
        echo "cupsd did not start" >&2
        exit 1
    fi
fi

# The pdftocairo renderer keeps the text of the printed PDF readable; TitlePref names the file
# after the job's title.
"${sudo[@]}" lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo -o TitlePref=1
"${sudo[@]}" lpadmin -d PDF
LC_ALL=C lpstat -r -d
