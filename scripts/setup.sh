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
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# Another installation on the machine (unattended upgrades, a second set-up) holds the package
# manager's lock for a while; apt-get then fails at once without having changed anything. Wait for
# the lock, up to PEEKABOO_APT_LOCK_WAIT seconds in all, then let the error stand.
lock_deadline=$((SECONDS + ${PEEKABOO_APT_LOCK_WAIT:-300}))
apt_get() {
  local err said=0
  err=$(mktemp)
  while true; do
    if LC_ALL=C "${SUDO[@]}" apt-get "$@" 2>"$err"; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    if ! grep -qE "Could not get lock|Unable to (acquire|lock)" "$err" || [ "$SECONDS" -ge "$lock_deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      return 1
    fi
    if [ "$said" -eq 0 ]; then
      echo "setup: waiting for the package manager's lock, held by another installation" \
        "(at most $((lock_deadline - SECONDS)) s more)"
      said=1
    fi
    sleep 3
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
