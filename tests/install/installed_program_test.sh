#!/usr/bin/env bash
# Installs the built program to a prefix outside the build tree and plays it from there: headless
# with the computer on both sides, then one frame in a window under Xvfb. Every file it needs must
# come from the prefix; a build tree's fallback to the source folder cannot reach it.
set -euo pipefail
cmake_command=$1
build_dir=$2

work=$(mktemp -d /tmp/peekaboo-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake_command" --install "$build_dir" --prefix "$prefix" >/dev/null

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
errors_in() { grep -E '^\[(error|critical)\]' "$1" || true; }

program=$prefix/bin/peekaboo
[ -x "$program" ] || fail "no program at $program"
[ -f "$prefix/share/peekaboo/assets/levels/index.json" ] || fail "the assets are not installed"

# Headless: a few matches played by the computer, and not one error line.
"$program" --headless --autoplay --seed 3 --fixed-dt 0.05 --frames 6000 --data-dir "$work/data" \
  2>"$work/headless.log" || fail "the headless run failed: $(tail -5 "$work/headless.log")"
[ -z "$(errors_in "$work/headless.log")" ] || fail "errors in the headless run: $(errors_in "$work/headless.log" | head -3)"
grep -q "^\[info\] Match won on level 1" "$work/headless.log" ||
  fail "the headless run played no match: $(head -5 "$work/headless.log")"

# Windowed: shaders and the font come from the prefix too. Under the sanitizers the GL driver's
# own allocations at exit are not the game's: that run is not leak-checked, as in the screenshot
# tests.
if command -v xvfb-run >/dev/null; then
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    xvfb-run -a -s "-screen 0 640x1024x24" "$program" --seed 3 --data-dir "$work/data-window" \
    --screenshot "$work/shot.png" --screenshot-at 1 2>"$work/window.log" ||
    fail "the windowed run failed: $(tail -5 "$work/window.log")"
  [ -s "$work/shot.png" ] || fail "the windowed run wrote no picture"
  [ -z "$(errors_in "$work/window.log")" ] || fail "errors in the windowed run: $(errors_in "$work/window.log" | head -3)"
else
  echo "xvfb-run is missing: the windowed run is skipped" >&2
fi

# The prefix is what it reads: without its level index the installed program has no level, even
# though the source tree still holds one.
rm "$prefix/share/peekaboo/assets/levels/index.json"
"$program" --headless --fixed-dt 0.05 --frames 300 --data-dir "$work/data-broken" 2>"$work/broken.log" || true
grep -q "Level index levels/index.json: the file was not found" "$work/broken.log" ||
  fail "the installed program found a level index outside its prefix"
echo "installed program plays from $prefix"
