#!/usr/bin/env bash
# Starts a private PulseAudio server for the "pulse" tests: its own runtime folder and socket (so
# runs of several developers never meet), a null sink as the default output, and a pipe-source
# microphone as the default input, fed by a paced writer with speech made here and now.
# Usage: pulse-setup.sh <env file>; writes PULSE_SERVER and VQ_PULSE_* lines to it. Ended by
# pulse-cleanup.sh (or by a guard).
set -euo pipefail
envfile=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$(dirname "$envfile")"
dir=$(mktemp -d "${TMPDIR:-/tmp}/vq-pulse-XXXXXX")
mkdir -p "$dir/mics" "$dir/clips" "$dir/home"

fail() {
  echo "pulse-setup: $*" >&2
  [ -f "$dir/pulse.log" ] && tail -20 "$dir/pulse.log" >&2
  bash "$here/pulse-cleanup.sh" "$envfile" || true
  exit 1
}
# Written first, so the clean-up finds what to end even when the set-up fails half-way.
echo "VQ_PULSE_DIR=$dir" > "$envfile"

# Speech at 16 kHz mono s16le, one clip per sentence.
sentences=(
  "The quick brown fox jumps over the lazy dog."
  "Please send the report to the team before noon."
  "Dictation turns spoken words into written text."
)
for i in "${!sentences[@]}"; do
  espeak-ng -s 165 -w "$dir/clips/$i.wav" "${sentences[$i]}" || fail "espeak-ng failed"
  sox "$dir/clips/$i.wav" -r 16000 -c 1 -b 16 -e signed-integer -t raw "$dir/clips/$i.raw" || fail "sox failed"
  rm -f "$dir/clips/$i.wav"
done

cat > "$dir/server.pa" <<PA
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
load-module module-null-sink sink_name=vq_speakers sink_properties=device.description=Test-Speakers
set-default-sink vq_speakers
load-module module-pipe-source source_name=vq_mic file=$dir/mics/vq_mic format=s16le rate=16000 channels=1 source_properties=device.description=Test-Microphone
set-default-source vq_mic
PA

# Root sessions need --system=false said out loud; the home, runtime and state folders are the
# private folder, so nothing of the machine's own sound server is touched.
HOME=$dir/home XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/home XDG_STATE_HOME=$dir/home \
  setsid pulseaudio -n --system=false --daemonize=no --exit-idle-time=-1 --use-pid-file=false \
  --disable-shm=true --log-target=file:"$dir/pulse.log" -F "$dir/server.pa" \
  </dev/null >"$dir/pulse.out" 2>&1 &
echo $! > "$dir/pulse.pid"

export PULSE_SERVER=unix:$dir/native
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$(cat "$dir/pulse.pid")" 2>/dev/null || fail "pulseaudio ended at start-up"
  sleep 0.1
done
pactl info >/dev/null 2>&1 || fail "pulseaudio did not answer"

setsid python3 "$here/paced-writer.py" "$dir/mics" "$dir/clips" "$dir/writer.ready" \
  </dev/null >"$dir/writer.out" 2>&1 &
echo $! > "$dir/writer.pid"
for _ in $(seq 200); do
  [ -e "$dir/writer.ready" ] && break
  sleep 0.05
done
[ -e "$dir/writer.ready" ] || fail "the paced writer did not start feeding the microphone"

# The pipe source reads only while something records from it: a steady reader keeps it reading
# in real time, so a recording never starts with a backlog of old sound.
setsid parec --device=vq_mic --raw --latency-msec=50 </dev/null >/dev/null 2>"$dir/drain.out" &
echo $! > "$dir/drain.pid"

# Ends everything here if the ctest run that started the fixture (or the test case that started a
# server of its own, VQ_PEERS_OWNER) goes away without running the cleanup.
owner=${VQ_PEERS_OWNER:-$PPID}
setsid bash -c "trap exit TERM; while kill -0 $owner 2>/dev/null; do sleep 1 & wait \$!; done; \
  exec bash '$here/pulse-cleanup.sh' '$envfile'" </dev/null >/dev/null 2>&1 &
echo $! > "$dir/guard.pid"

cat > "$envfile" <<ENV
VQ_PULSE_DIR=$dir
PULSE_SERVER=unix:$dir/native
VQ_PULSE_MIC=vq_mic
VQ_PULSE_MIC_NAME=Test-Microphone
ENV
echo "pulse-setup: server at $dir"
