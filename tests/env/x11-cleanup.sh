#!/usr/bin/env bash
# Ends every process x11-setup.sh started for the environment file $1.
set -uo pipefail
env_file=${1:?usage: x11-cleanup.sh ENV_FILE}
state="$env_file.d"
[ -f "$state/pids" ] || exit 0
mapfile -t pids <"$state/pids"
self=$$
# Running, and not merely a zombie waiting for whoever adopted it to reap it.
alive() {
  local stat
  stat=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$stat" ] && [ "${stat:0:1}" != Z ]
}
for p in "${pids[@]}"; do
  [ "$p" != "$self" ] && kill "$p" 2>/dev/null
done
for _ in $(seq 40); do
  alive=0
  for p in "${pids[@]}"; do
    [ "$p" != "$self" ] && alive "$p" && alive=1
  done
  [ $alive -eq 0 ] && break
  sleep 0.05
done
for p in "${pids[@]}"; do
  [ "$p" != "$self" ] && alive "$p" && kill -9 "$p" 2>/dev/null
done
rm -rf "$state" "$env_file"
exit 0
