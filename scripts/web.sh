#!/usr/bin/env bash
# The game in a browser (WebAssembly + WebGL 2): sets up what is missing (Debian's emscripten and
# chromium, the libraries' Debian source packages, the test driver from npm), builds into
# build/web/ (index.html, index.js, index.wasm, index.data) and runs the browser tests in headless
# Chromium.
#   bash scripts/web.sh           build, then run the browser tests
#   bash scripts/web.sh --build   build only
#   bash scripts/web.sh --serve   build, then serve build/web/ on port 8080 to the local network
#                                 (open the printed address on a phone on the same network)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}

extra="emscripten chromium dpkg-dev tcl"
# Node.js and npm may come from elsewhere than Debian (a newer release); only missing ones are installed.
command -v node >/dev/null || extra+=" nodejs"
command -v npm >/dev/null || extra+=" npm"
PEEKABOO_EXTRA_PACKAGES="$extra" bash scripts/setup.sh

read -r -a sources <<<"$(bash scripts/fetch_sources.sh | grep '^-D' | tr '\n' ' ')"

# Debian's Emscripten runs its tools on the machine's Node.js: its JavaScript libraries are found
# through NODE_PATH, and Node 18+'s own fetch must stay off for its loader.
emscripten_env=(env NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch)
"${emscripten_env[@]}" emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPEEKABOO_WERROR=ON "${sources[@]}" >/dev/null
"${emscripten_env[@]}" cmake --build build/web -j "$(nproc)"
ls -l build/web/index.html build/web/index.js build/web/index.wasm build/web/index.data

case "$mode" in
  --build) exit 0 ;;
  --serve) exec node tests/web/server.mjs --host 0.0.0.0 --port "${PEEKABOO_WEB_PORT:-8080}" ;;
esac

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web && node --test --test-concurrency=1 ./*.test.mjs
