#!/usr/bin/env bash
# Builds the game's APK in one command, on a machine with the Android SDK (ANDROID_HOME, or sdk.dir
# in android/local.properties) holding the NDK and CMake that app/build.gradle names, a JDK 17, git,
# a Gradle of any recent version on PATH (only the first time) and a network:
#
#     bash android/build.sh                    # app/build/outputs/apk/debug/app-debug.apk
#     bash android/build.sh assembleRelease    # any other Gradle tasks
#
# The repository keeps no Gradle wrapper (its jar is a binary): the first run makes one with the
# machine's Gradle (any version), pinned to the version below, and later runs use it. Set PEEKABOO_GRADLE_SHA256
# to the distribution's checksum published by Gradle and the wrapper refuses any other download.
# The libraries' sources are checked out at their pinned commits before anything compiles.
set -euo pipefail
cd "$(dirname "$0")"
gradle_version=8.5

if [ -z "${ANDROID_HOME:-}" ] && [ -z "${ANDROID_SDK_ROOT:-}" ] && ! grep -qs '^sdk.dir=' local.properties; then
  echo "android/build.sh: no Android SDK: set ANDROID_HOME or write sdk.dir=... into android/local.properties" >&2
  exit 1
fi
command -v git >/dev/null || {
  echo "android/build.sh: git is needed to check the libraries' sources out" >&2
  exit 1
}
if [ ! -x gradlew ]; then
  command -v gradle >/dev/null || {
    echo "android/build.sh: no Gradle wrapper yet and no gradle on PATH: install Gradle once" >&2
    exit 1
  }
  checksum=()
  if [ -n "${PEEKABOO_GRADLE_SHA256:-}" ]; then
    checksum=(--gradle-distribution-sha256-sum "$PEEKABOO_GRADLE_SHA256")
  fi
  # Made in an empty project, so the machine's Gradle need not be able to load this build's plugins.
  empty=$(mktemp -d)
  trap 'rm -rf "$empty"' EXIT
  touch "$empty/settings.gradle"
  gradle --no-daemon -p "$empty" wrapper --gradle-version "$gradle_version" --distribution-type bin "${checksum[@]}"
  cp -R "$empty/gradlew" "$empty/gradlew.bat" "$empty/gradle" .
fi
if [ $# -eq 0 ]; then
  set -- assembleDebug
fi
./gradlew --no-daemon "$@"
