#!/usr/bin/env bash
# Unpacks SDL2's source release (version and hash in android/sources.lock) into android/build/sdl.
# The Gradle build runs it before compiling: its Java glue (android-project/app/src/main/java)
# and its native library both come from this one release, never from files kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
read -r _ version url hash < <(grep '^sdl2 ' sources.lock)
dest=build/sdl/SDL2-$version
if [ -f "$dest/.verified" ]; then
  exit 0
fi
if [ "$hash" = "unpinned" ]; then
  echo "SDL2 $version is not pinned yet: check the release and run android/pin-sources.sh" >&2
  exit 1
fi
mkdir -p build/sdl
archive=build/sdl/SDL2-$version.tar.gz
curl -fsSL -o "$archive" "$url"
echo "$hash  $archive" | sha256sum -c --quiet -
tar -xzf "$archive" -C build/sdl
touch "$dest/.verified"
