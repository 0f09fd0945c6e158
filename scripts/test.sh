#!/usr/bin/env bash
# Sets up what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debug -DPEEKABOO_WERROR=ON >/dev/null
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug
