#!/usr/bin/env bash
# A copy installed in a home folder updates itself: two releases of this build are packed by
# tools/make-release (0.1.0 to install, 0.2.0 signed with the build's test key and announced in
# the feed), 0.1.0 is installed by tools/install-user into a temporary HOME, the fake service
# serves the feed and the archive, and the installed copy, left alone on a display of the test's
# own (tests/env/case-peers.sh), checks, downloads, checks the signature, unpacks, installs at a
# quiet moment and relaunches: `current` then names 0.2.0 and the process running is 0.2.0's
# binary. The schedule's waits are the test build's shorter ones (VOXQUILL_UPDATE_TEST_PACE): the
# same check and the same ten quiet polls, sooner.
#   self-update-e2e.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=${1:?usage: self-update-e2e.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: self-update-e2e.sh SOURCE_DIR BUILD_DIR}
peers="$source_dir/tests/env/case-peers.sh"
key="$build/update-test-key.pem"
[ -f "$key" ] || { echo "no test key in $build (configure with VQ_UPDATE_TEST_KEY=ON)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # The relaunched copy is not our child: end it by the id it runs under, and wait until it is
  # gone, before its display goes.
  if [ -n "${relaunched:-}" ]; then
    kill "$relaunched" 2>/dev/null || true
    for _ in $(seq 300); do kill -0 "$relaunched" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$relaunched" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$relaunched" 2>/dev/null || break; sleep 0.1; done
  fi
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  bash "$peers" stop "$work/peers"
  rm -rf "$work"
}
trap cleanup EXIT
bash "$peers" start "$work/peers" x11
while IFS= read -r line; do export "$line"; done <"$work/peers/peers.env"
: "${DISPLAY:?the display did not start}"

"$source_dir/tools/make-release" "$build" "$work/old" --version 0.1.0 >/dev/null
mkdir -p "$work/updates"
"$source_dir/tools/make-release" "$build" "$work/updates" --version 0.2.0 --key "$key" >/dev/null
{
  echo '<?xml version="1.0"?>'
  echo '<rss version="2.0"><channel>'
  cat "$work"/updates/*.item.xml
  echo '</channel></rss>'
} >"$work/updates/feed.xml"

"$build/bin/fakeservice" --port 0 --updates "$work/updates" --log "$work/requests.jsonl" >"$work/fake.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do grep -q "listening on" "$work/fake.out" && break; sleep 0.05; done
origin=$(sed -n 's/^listening on //p' "$work/fake.out")
[ -n "$origin" ] || { echo "the fake service did not start" >&2; cat "$work/fake.out" >&2; exit 1; }

home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/run" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" VOXQUILL_SERVICE_ORIGIN="$origin" \
  VOXQUILL_UPDATE_TEST_PACE=2000,1000
BUILD="$build" "$source_dir/tools/install-user" "$work"/old/voxquill-0.1.0-*.tar.gz >/dev/null
root="$home/.local/share/Voxquill/app"
[ "$(readlink "$root/current")" = "versions/0.1.0" ] || [ "$(basename "$(readlink "$root/current")")" = 0.1.0 ] ||
  { echo "0.1.0 is not installed" >&2; exit 1; }

"$home/.local/bin/voxquill" >"$work/app.out" 2>&1 &
app=$!
pids+=($app)

# A check 2 s after launch (a minute outside the test pace), ten quiet polls 1 s apart (30 s), then
# the install and the relaunch.
log="$home/.local/state/Voxquill/voxquill.log"
relaunched=
for _ in $(seq 1600); do
  if [ "$(basename "$(readlink "$root/current")")" = 0.2.0 ] && ! kill -0 "$app" 2>/dev/null; then
    new_binary=$(readlink -f "$root/versions/0.2.0/bin/voxquill")
    for exe in /proc/[0-9]*/exe; do
      [ "$(readlink -f "$exe" 2>/dev/null)" = "$new_binary" ] && relaunched=$(basename "$(dirname "$exe")")
    done
    [ -n "$relaunched" ] && break
  fi
  kill -0 "$app" 2>/dev/null || [ "$(basename "$(readlink "$root/current")")" = 0.2.0 ] || {
    echo "the installed copy ended without updating" >&2; tail -30 "$work/app.out" >&2; exit 1; }
  sleep 0.5
done
if [ -z "$relaunched" ]; then
  echo "no relaunch into 0.2.0; current is $(readlink "$root/current")" >&2
  grep -E "update|Update|Relaunch|updater" "$log" >&2 || true
  exit 1
fi
[ -d "$root/versions/0.1.0" ] || { echo "the previous version was removed" >&2; exit 1; }
grep -q "Update 0.2.0 staged" "$log" || { echo "no staging line" >&2; exit 1; }
grep -q "Relaunching into Voxquill 0.2.0" "$log" || { echo "no relaunch line" >&2; exit 1; }
echo "updated to 0.2.0 and relaunched (pid $relaunched)"
