#!/usr/bin/env bash
# Ends the private PulseAudio server, its steady reader and the paced writer started by
# pulse-setup.sh, and removes their folder. Usage: pulse-cleanup.sh <env file>
set -uo pipefail
envfile=$1
[ -f "$envfile" ] || exit 0
dir=$(sed -n 's/^VQ_PULSE_DIR=//p' "$envfile" | head -1)
case "$dir" in
  */vq-pulse-*) ;;
  *) rm -f "$envfile"; exit 0 ;;
esac
for name in drain writer pulse; do
  pidfile=$dir/$name.pid
  [ -f "$pidfile" ] || continue
  pid=$(cat "$pidfile")
  kill "$pid" 2>/dev/null || continue
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
done
rm -rf "$dir"
rm -f "$envfile"
