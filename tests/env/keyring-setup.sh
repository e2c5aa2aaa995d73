#!/usr/bin/env bash
# Starts a private D-Bus session with gnome-keyring (secrets component only) and an unlocked
# "login" keyring as its default, all under a fresh temporary folder, and writes the session's
# environment to the file given as $1. The keyring's prompter is replaced by a stub that only
# records that a prompt was asked for, so tests can tell that nothing prompted. Given a bus
# address as $2, the keyring joins that bus instead of one of its own (and has no prompter).
# Everything started here ends with keyring-cleanup.sh, or when the ctest run that started it
# is gone.
set -euo pipefail

env_file=$1
given_bus=${2:-}
mkdir -p "$(dirname "$env_file")"
: > "$env_file"

dir=$(mktemp -d "${TMPDIR:-/tmp}/vq-keyring-XXXXXX")
chmod 700 "$dir"
mkdir -p "$dir/services" "$dir/home/.local/share" "$dir/home/.config" "$dir/runtime"
chmod 700 "$dir/runtime"
password="vq-keyring-test-password"

cat > "$dir/prompter.sh" <<STUB
#!/bin/sh
echo "prompt asked \$(date +%s.%N)" >> "$dir/prompts.log"
exit 1
STUB
chmod +x "$dir/prompter.sh"
: > "$dir/prompts.log"
for name in SystemPrompter PrivatePrompter; do
  printf '[D-BUS Service]\nName=org.gnome.keyring.%s\nExec=%s\n' "$name" "$dir/prompter.sh" \
    > "$dir/services/org.gnome.keyring.$name.service"
done

cat > "$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$dir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap 'stop_all; rm -rf "$dir"' ERR

if [ -n "$given_bus" ]; then
  address=$given_bus
else
  setsid dbus-daemon --nofork --config-file="$dir/bus.conf" </dev/null >"$dir/bus.log" 2>&1 &
  pids+=($!)
  address="unix:path=$dir/bus"
  for _ in $(seq 100); do [ -S "$dir/bus" ] && break; sleep 0.05; done
  [ -S "$dir/bus" ] || { echo "keyring fixture: the bus did not start" >&2; cat "$dir/bus.log" >&2; false; }
fi

# The password goes through a pipe: a file removed right after the start could vanish before
# the daemon opened it.
printf '%s' "$password" | HOME="$dir/home" XDG_DATA_HOME="$dir/home/.local/share" \
  XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/runtime" \
  DBUS_SESSION_BUS_ADDRESS="$address" \
  setsid gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$dir/keyring.log" 2>&1 &
pids+=($!)

bus() { dbus-send --bus="$address" --print-reply=literal "$@" 2>/dev/null; }
ready=no
for _ in $(seq 200); do
  if bus --dest=org.freedesktop.secrets /org/freedesktop/secrets/aliases/default \
       org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Collection \
       string:Locked | grep -q false; then
    ready=yes
    break
  fi
  sleep 0.05
done
[ $ready = yes ] || { echo "keyring fixture: no unlocked default keyring" >&2; cat "$dir/keyring.log" >&2; false; }

# Ends the peers if this ctest run (or the test case that started them, VQ_PEERS_OWNER) goes away
# without running the cleanup.
ctest_pid=${VQ_PEERS_OWNER:-$PPID}
setsid bash -c 'while kill -0 '"$ctest_pid"' 2>/dev/null; do sleep 2; done
  kill '"${pids[*]}"' 2>/dev/null; sleep 0.5; rm -rf '"$dir" </dev/null >/dev/null 2>&1 &
pids+=($!)
printf '%s\n' "${pids[@]}" > "$dir/pids"

cat > "$env_file" <<ENV
DBUS_SESSION_BUS_ADDRESS=$address
VQ_KEYRING_DIR=$dir
VQ_KEYRING_PASSWORD=$password
VQ_KEYRING_PROMPT_LOG=$dir/prompts.log
ENV
echo "keyring fixture up in $dir"
