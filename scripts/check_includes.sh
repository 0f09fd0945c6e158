#!/usr/bin/env bash
# Every project include names its file from the source root ("game/data/UserData.h"). A relative
# one ("../x.h") is found beside the including file, past the include roots that keep each library
# to its own layer, so it is refused here. Prints each offending line and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

found=$(git ls-files '*.cpp' '*.h' '*.hpp' '*.inl' \
  | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\.?/|[^">]*/\.\.?/)' || true)
if [ -n "$found" ]; then
  echo "relative includes reach past the layers; name the file from the source root:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no relative includes"
