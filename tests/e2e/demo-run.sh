#!/usr/bin/env bash
# The try-out script (tools/demo) started as on a machine without a display: the sign-in screen
# shows, read over AT-SPI on the demo's own bus; once the demo is stopped as a terminal stops it
# (SIGTERM to its whole process group, twice as make passes a signal on, and Ctrl+C's SIGINT), its temporary folder
# is gone, no process it started is left, and it said it ended.
#   demo-run.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: demo-run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# Every process the demo starts inherits this folder as its TMPDIR, and the demo makes its own
# folder inside it.
out=$(mktemp -d "${TMPDIR:-/tmp}/vq-demo-run-XXXXXX")
demo=
finish() {
  [ -n "$demo" ] && kill -TERM -- "-$demo" 2>/dev/null
  rm -rf "$out"
}
trap finish EXIT
fail() {
  echo "demo-run: $*" >&2
  echo "---- the demo's output:" >&2
  cat "$out/demo.log" >&2
  exit 1
}
# Processes whose environment names the folder: the demo's peers and the application.
started() { grep -lsF "$out" /proc/[0-9]*/environ | cut -d/ -f3 | grep -vx "$$" || true; }

# A process group of its own, led by the demo, as a terminal gives a command.
env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XAUTHORITY TMPDIR="$out" setsid "$root/tools/demo" "$build" \
  >"$out/demo.log" 2>&1 &
demo=$!

dir=
for _ in $(seq 600); do
  dir=$(sed -n 's/^demo: everything of this try-out lives in //p' "$out/demo.log")
  [ -n "$dir" ] && [ -s "$dir/bus.env" ] && break
  kill -0 "$demo" 2>/dev/null || fail "the demo ended before its bus was up"
  sleep 0.1
done
[ -n "$dir" ] && [ -s "$dir/bus.env" ] || fail "no bus after a minute"
bus=$(sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p' "$dir/bus.env")

shown=
for _ in $(seq 120); do
  shown=$(DBUS_SESSION_BUS_ADDRESS=$bus /usr/bin/python3 "$here/atspi-press.py" text "Sign in to Voxquill" 2>/dev/null)
  [ "$shown" = "Sign in to Voxquill" ] && break
  kill -0 "$demo" 2>/dev/null || fail "the demo ended before the sign-in screen showed"
  sleep 1
done
[ "$shown" = "Sign in to Voxquill" ] || fail "the sign-in screen was not read within two minutes"
grep -q "stand-in service answers at http://127.0.0.1:" "$out/demo.log" || fail "the stand-in never started"
[ -n "$(started)" ] || fail "no process of the demo was found by its environment"

kill -TERM -- "-$demo"
kill -TERM -- "-$demo" 2>/dev/null
kill -INT -- "-$demo" 2>/dev/null
wait "$demo"
demo=
grep -q "^demo: ended; $dir removed" "$out/demo.log" || fail "the demo did not say it ended"
[ ! -e "$dir" ] || fail "the demo's folder $dir is still there"
for _ in $(seq 100); do
  [ -z "$(started)" ] && break
  sleep 0.1
done
left=$(started)
[ -z "$left" ] || fail "processes left behind: $(for p in $left; do tr '\0' ' ' <"/proc/$p/cmdline"; echo; done)"
echo "demo-run: the sign-in screen showed; the folder and every process are gone"
