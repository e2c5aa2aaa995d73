#!/usr/bin/env bash
# Ends the private PulseAudio server, its steady reader, the paced writer and the guard started by
# pulse-setup.sh, and removes their folder. Usage: pulse-cleanup.sh <env file>
set -uo pipefail
envfile=$1
[ -f "$envfile" ] || exit 0
dir=$(sed -n 's/^VQ_PULSE_DIR=//p' "$envfile" | head -1)
case "$dir" in
  */vq-pulse-*) ;;
  *) rm -f "$envfile"; exit 0 ;;
esac
# Alive and not merely waiting to be reaped (the set-up's shell is gone, so whoever reaps its
# children may take its time).
alive() { [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# Each process by its recorded id, and only while that id still names the program started.
# The guard may be this very process (it runs the clean-up once its owner is gone).
for entry in guard:pulse-cleanup drain:parec writer:paced-writer pulse:pulseaudio; do
  name=${entry%%:*} program=${entry#*:}
  pidfile=$dir/$name.pid
  [ -f "$pidfile" ] || continue
  pid=$(cat "$pidfile")
  [ "$pid" = $$ ] && continue
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- "$program" || continue
  kill "$pid" 2>/dev/null || continue
  for _ in $(seq 30); do alive "$pid" || break; sleep 0.1; done
  alive "$pid" && kill -9 "$pid" 2>/dev/null
done
rm -rf "$dir"
rm -f "$envfile"
