#!/usr/bin/env bash
# The phone's graphics on the desktop: builds the program against OpenGL ES 3 only
# (PEEKABOO_GLES_ONLY=ON), checks that it links no desktop GL library, and runs the render and
# screenshot tests with it (they start their own Xvfb when no display is set).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/gles
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPEEKABOO_GLES_ONLY=ON -DPEEKABOO_WERROR=ON \
  -DPEEKABOO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target peekaboo engine_render_tests app_tests

needed=$(readelf -d "$build/peekaboo" | grep NEEDED)
if ! grep -q 'libGLESv2' <<<"$needed"; then
  echo "the GLES-only program does not link libGLESv2" >&2
  exit 1
fi
if grep -E 'libepoxy|libGL\.so|libOpenGL|libGLX' <<<"$needed"; then
  echo "the GLES-only program links a desktop GL library" >&2
  exit 1
fi

"$build/tests/engine_render_tests"
# The screenshots (every screen, every level in both modes) in shards side by side: each runs its
# own program under its own display.
shards=${PEEKABOO_SCREENSHOT_SHARDS:-6}
pids=()
for ((i = 0; i < shards; i++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    "$build/tests/app_tests" --gtest_filter='*ScreenshotTest*:*WindowClose*' >"$build/screenshots-$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < shards; i++)); do
  if ! wait "${pids[$i]}"; then
    cat "$build/screenshots-$i.log" >&2
    failed=1
  fi
done
exit $failed
