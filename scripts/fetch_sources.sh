#!/usr/bin/env bash
# Unpacks the source of the libraries a build from source compiles (SDL2, Bullet, Recast/Detour,
# SQLite) from Debian's source packages into build/sources/, at exactly the versions of the Debian
# packages the desktop build links, so both builds run the same library code. Adds a deb-src entry
# for the machine's own Debian archive when apt has none. Idempotent: an unpacked version is kept.
# Prints the CMake cache settings that point cmake/SourceDependencies.cmake at the folders.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/apt.sh

dest=${PEEKABOO_SOURCES_DIR:-$PWD/build/sources}
mkdir -p "$dest"

# The desktop build's package of each library, whose source package and version are taken.
declare -A desktop_package=(
  [SDL2]=libsdl2-dev [BULLET]=libbullet-dev [RECAST]=librecast-dev [SQLITE]=libsqlite3-dev
)

source_of() {
  dpkg-query -W -f='${source:Package} ${source:Version}' "$1" 2>/dev/null || {
    echo "fetch_sources: $1 is not installed (run scripts/setup.sh first)" >&2
    return 1
  }
}

# apt reads source packages only from deb-src entries; the machine's sources name its archive.
ensure_deb_src() {
  local name=$1 version=$2
  if apt-get source --print-uris "$name=$version" >/dev/null 2>&1; then return 0; fi
  local list=/etc/apt/sources.list.d/peekaboo-deb-src.sources
  echo "fetch_sources: adding deb-src entries for the machine's Debian archive ($list)"
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && [ "$f" != "$list" ] || continue
    # deb822 stanzas of Debian's own archive, their type turned into deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /URIs:[^\n]*debian/ && /Types:[^\n]*deb/ {
           gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    # One-line entries: "deb [options] URI suite components" becomes "deb-src ...".
    if grep -qE '^deb[[:space:]].*debian' /etc/apt/sources.list; then
      grep -E '^deb[[:space:]].*debian' /etc/apt/sources.list | sed 's/^deb\([[:space:]]\)/deb-src\1/' \
        >"${tmp}.list"
      "${SUDO[@]}" install -m 0644 "${tmp}.list" /etc/apt/sources.list.d/peekaboo-deb-src.list
    fi
  fi
  if [ -s "$tmp" ]; then "${SUDO[@]}" install -m 0644 "$tmp" "$list"; fi
  rm -f "$tmp" "${tmp}.list"
  apt_get update -qq
  apt-get source --print-uris "$name=$version" >/dev/null || {
    echo "fetch_sources: apt finds no source package $name=$version" >&2
    return 1
  }
}

declare -A folder
for lib in SDL2 BULLET RECAST SQLITE; do
  read -r name version <<<"$(source_of "${desktop_package[$lib]}")"
  upstream=${version#*:}
  upstream=${upstream%-*}
  dir="$dest/$name-$upstream"
  if [ ! -f "$dir/.peekaboo-unpacked" ]; then
    ensure_deb_src "$name" "$version"
    echo "fetch_sources: $name $version"
    rm -rf "$dir"
    (cd "$dest" && apt-get source -qq "$name=$version" >/dev/null)
    touch "$dir/.peekaboo-unpacked"
  fi
  folder[$lib]=$dir
done

# SQLite builds from its one-file amalgamation, which its source tree makes with its own tools.
amalgamation="$dest/sqlite-amalgamation-$(basename "${folder[SQLITE]}" | sed 's/^sqlite3-//')"
if [ ! -f "$amalgamation/sqlite3.c" ]; then
  echo "fetch_sources: making the SQLite amalgamation"
  work="$dest/sqlite-amalgamation-build"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "${folder[SQLITE]}/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  mkdir -p "$amalgamation.tmp"
  cp "$work/sqlite3.c" "$work/sqlite3.h" "$amalgamation.tmp/"
  rm -rf "$amalgamation" "$work"
  mv "$amalgamation.tmp" "$amalgamation"
fi
folder[SQLITE]=$amalgamation

for lib in SDL2 BULLET RECAST SQLITE; do
  echo "-DPEEKABOO_${lib}_SOURCE_DIR=${folder[$lib]}"
done
