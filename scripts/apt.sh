# Sourced by the set-up scripts: `apt_get ARGS...` runs apt-get (through sudo unless root) and waits
# for the package manager's lock when another installation holds it.
# Another installation on the machine (unattended upgrades, a second set-up) holds the lock for a
# while; apt-get then fails at once without having changed anything. Wait for it, up to
# PEEKABOO_APT_LOCK_WAIT seconds in all, then let the error stand.

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

apt_lock_deadline=$((SECONDS + ${PEEKABOO_APT_LOCK_WAIT:-300}))
apt_get() {
  local err said=0
  err=$(mktemp)
  while true; do
    if LC_ALL=C "${SUDO[@]}" apt-get "$@" 2>"$err"; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    if ! grep -qE "Could not get lock|Unable to (acquire|lock)" "$err" || [ "$SECONDS" -ge "$apt_lock_deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      return 1
    fi
    if [ "$said" -eq 0 ]; then
      echo "setup: waiting for the package manager's lock, held by another installation" \
        "(at most $((apt_lock_deadline - SECONDS)) s more)"
      said=1
    fi
    sleep 3
  done
}
