#!/usr/bin/env bash
# The real binary, refused by the service with a 426 naming 9.9.9, shows the required-update
# alert naming it, once, and logs the refusal; the window is found by xdotool on a display of the
# test's own (tests/env/case-peers.sh).
#   required-update-alert.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: required-update-alert.sh BUILD_DIR}
peers="$(cd "$(dirname "$0")/../env" && pwd)/case-peers.sh"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  bash "$peers" stop "$work/peers"
  rm -rf "$work"
}
trap cleanup EXIT
bash "$peers" start "$work/peers" x11
while IFS= read -r line; do export "$line"; done <"$work/peers/peers.env"
: "${DISPLAY:?the display did not start}"

cat >"$work/routes.json" <<'JSON'
{"routes":[{"method":"POST","path":"/api/v1/diagnostics","status":426,
  "json":{"error":"update required","minVersion":"9.9.9"}}]}
JSON
"$build/bin/fakeservice" --port 0 --script "$work/routes.json" --log "$work/requests.jsonl" >"$work/fake.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do grep -q "listening on" "$work/fake.out" && break; sleep 0.05; done
origin=$(sed -n 's/^listening on //p' "$work/fake.out")
[ -n "$origin" ] || { echo "the fake service did not start" >&2; cat "$work/fake.out" >&2; exit 1; }

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" VOXQUILL_SERVICE_ORIGIN="$origin" \
  "$build/bin/voxquill" >"$work/app.out" 2>&1 &
app=$!
pids+=($app)

title="This version of Voxquill is out of date"
found=
for _ in $(seq 120); do
  if xdotool search --all --pid "$app" --name "^$title\$" >/dev/null 2>&1; then found=1; break; fi
  kill -0 "$app" 2>/dev/null || break
  sleep 0.5
done
log="$work/home/.local/state/Voxquill/voxquill.log"
if [ -z "$found" ]; then
  echo "no alert window named \"$title\"" >&2
  tail -30 "$work/app.out" >&2
  exit 1
fi
grep -q "The updater failed to start: not configured (" "$log" || { echo "no not-configured line" >&2; exit 1; }
# The local log is written a moment after the line.
for _ in $(seq 40); do grep -q "Server requires client 9.9.9; this is " "$log" && break; sleep 0.25; done
count=$(grep -c "Server requires client 9.9.9; this is " "$log" || true)
[ "$count" = 1 ] || { echo "the refusal was logged $count times" >&2; exit 1; }
[ "$(xdotool search --all --pid "$app" --name "^$title\$" | wc -l)" = 1 ] || { echo "more than one alert" >&2; exit 1; }
echo "alert shown once for 9.9.9"
