#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Idempotent: when everything is present it only runs dpkg queries and returns in seconds.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev sqlite3 libstb-dev fonts-dejavu-core
  libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1 libgles2 libgles-dev glslang-tools
  aapt android-framework-res openjdk-17-jdk-headless
  clang-format python3
  clang
  clang-16 libc++-16-dev libc++abi-16-dev
)
# A build that needs more (the web build) names its packages here, space-separated.
read -r -a extra <<<"${PEEKABOO_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
source "$(dirname "$0")/apt.sh"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
