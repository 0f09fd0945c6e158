#!/usr/bin/env bash
# Sets up what is missing, builds the release program and runs the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target peekaboo
exec ./build/release/peekaboo "$@"
