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
"$build/tests/app_tests" --gtest_filter='*ScreenshotTest*:*WindowClose*'
