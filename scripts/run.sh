#!/usr/bin/env bash
# Installs what is missing, builds Numerello and starts it.
# Without a screen, run the built program under Xvfb: xvfb-run -a build/dev/src/app/numerello
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset dev ${NUMERELLO_CMAKE_ARGS:-}
cmake --build --preset dev -j"$(nproc)"
exec build/dev/src/app/numerello
