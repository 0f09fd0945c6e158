#!/usr/bin/env bash
# Where a checkout lies must not change what it builds. Clones the committed tree under a folder
# named android/desktop/ (both platform folders' names), checks that its configure takes the same
# translation units as a clone at a plain place, builds the program there and plays a few frames.
# The check is on the committed tree (HEAD), as CI sees it.
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
work=$(mktemp -d "$PWD/build/clone-path-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The translation units of a configured build, relative to its source folder, one a line.
units() {
  python3 - "$1" <<'PY'
import json, os, sys
build = sys.argv[1]
source = os.path.dirname(build)
for entry in sorted({os.path.relpath(e["file"], source) for e in json.load(open(os.path.join(build, "compile_commands.json")))}):
    print(entry)
PY
}

configure() {
  git clone -q --no-hardlinks . "$1"
  # No build type: no debug information and no optimiser, the quickest build that links.
  cmake -S "$1" -B "$1/build" -G Ninja -DPEEKABOO_TESTS=OFF -DPEEKABOO_BENCH=OFF -DPEEKABOO_WERROR=ON >/dev/null
}

configure "$work/plain/peekaboo"
configure "$work/android/desktop/peekaboo"
expected=$(units "$work/plain/peekaboo/build")
found=$(units "$work/android/desktop/peekaboo/build")
if [ "$expected" != "$found" ]; then
  diff <(echo "$expected") <(echo "$found") >&2 || true
  fail "a clone under android/desktop/ configures other translation units than one at a plain place"
fi

clone=$work/android/desktop/peekaboo
cmake --build "$clone/build" -j "$(nproc)" >/dev/null
if ! "$clone/build/peekaboo" --headless --autoplay --frames 120 --fixed-dt 0.05 --seed 1 --data-dir "$work/data" \
  >"$work/play.log" 2>&1; then
  cat "$work/play.log" >&2
  fail "the program built under android/desktop/ does not play"
fi
echo "a clone under android/desktop/ takes all $(wc -l <<<"$found") translation units, builds and plays"
