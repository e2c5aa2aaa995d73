#!/usr/bin/env bash
# Starts a private D-Bus session bus, on which the accessibility bus service (org.a11y.Bus, the
# at-spi bus launcher) starts on demand, and writes DBUS_SESSION_BUS_ADDRESS to the environment
# file given as $1. The bus and what it starts live in a private HOME with in-memory settings, so
# nothing reaches the developer's own session; the bus starts no other service the machine has
# installed (session-bus.conf). Ended by peers-cleanup.sh (or by a guard).
set -euo pipefail
env_file=${1:?usage: session-bus-setup.sh ENV_FILE}
here=$(cd "$(dirname "$0")" && pwd)
state="$env_file.d"
source "$here/peers.sh"

stop_peers
rm -f "$env_file"
mkdir -p "$state/home" "$state/runtime"
chmod 700 "$state/runtime"

HOME="$state/home" XDG_CONFIG_HOME="$state/home/.config" XDG_DATA_HOME="$state/home/.local/share" \
XDG_CACHE_HOME="$state/home/.cache" XDG_RUNTIME_DIR="$state/runtime" GSETTINGS_BACKEND=memory \
  setsid env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
  dbus-daemon --config-file="$here/session-bus.conf" --nofork --nopidfile --address="unix:path=$state/runtime/bus" \
  --print-address=3 3>"$state/address" </dev/null >"$state/bus.log" 2>&1 &
echo $! >>"$state/pids"

for _ in $(seq 100); do
  [ -s "$state/address" ] && break
  sleep 0.05
done
address=$(head -n1 "$state/address")
if [ -z "$address" ]; then
  echo "session-bus-setup: the bus did not start:" >&2
  cat "$state/bus.log" >&2
  stop_peers
  exit 1
fi

guard_peers "$here/peers-cleanup.sh" "$env_file"
# The bus starts no settings service: the programs the tests start keep their settings in memory.
printf 'DBUS_SESSION_BUS_ADDRESS=%s\nGSETTINGS_BACKEND=memory\n' "$address" >"$env_file"
echo "session-bus-setup: bus at $address"
