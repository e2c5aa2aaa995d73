#!/usr/bin/env bash
# Ends what keyring-setup.sh started (by the process ids it recorded) and removes its folder.
set -uo pipefail

env_file=$1
dir=$(sed -n 's/^VQ_KEYRING_DIR=//p' "$env_file" 2>/dev/null)
rm -f "$env_file"
[ -n "$dir" ] && [ -d "$dir" ] || exit 0
if [ -f "$dir/pids" ]; then
  mapfile -t pids < "$dir/pids"
  kill "${pids[@]}" 2>/dev/null
  # A process that has ended but was not reaped yet (state Z) counts as ended.
  running() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat"; }
  for _ in $(seq 40); do
    alive=no
    for pid in "${pids[@]}"; do running "$pid" && alive=yes; done
    [ $alive = no ] && break
    sleep 0.05
  done
  [ $alive = no ] || kill -9 "${pids[@]}" 2>/dev/null
fi
rm -rf "$dir"
