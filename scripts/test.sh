#!/usr/bin/env bash
# Installs what is missing, builds Numerello and runs the whole test suite.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset dev ${NUMERELLO_CMAKE_ARGS:-}
cmake --build --preset dev -j"$(nproc)"
ctest --preset dev -j"$(nproc)" "$@"
