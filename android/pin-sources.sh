#!/usr/bin/env bash
# Downloads each source release named in android/sources.lock and writes its SHA-256 into the
# file. Run it once on a machine with network access, after checking each release against its
# project's signature or published checksum, and commit the result: from then on every build
# (android/fetch-sdl.sh, the native CMake build) refuses a file that differs.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/sources.lock
while read -r name version url hash; do
  if [ -z "$name" ] || [ "${name#\#}" != "$name" ]; then
    echo "$name $version $url $hash" | sed 's/ *$//' >>"$out"
    continue
  fi
  curl -fsSL -o "$work/file" "$url"
  sum=$(sha256sum "$work/file" | cut -d' ' -f1)
  if [ "$hash" != "unpinned" ] && [ "$hash" != "$sum" ]; then
    echo "$name: the release differs from its pinned hash" >&2
    exit 1
  fi
  echo "$name $sum"
  echo "$name $version $url $sum" >>"$out"
done <sources.lock
cp "$out" sources.lock
