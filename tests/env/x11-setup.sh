#!/usr/bin/env bash
# Starts a virtual X display with a window manager for the tests that need a real display, and
# writes DISPLAY=:N to the environment file given as $1.
#
# Xvfb picks a free display number itself (-displayfd), so test runs of several developers on one
# machine never collide. Every process started here is ended by peers-cleanup.sh, or by a guard when
# the ctest run that started them goes away without running the cleanup.
set -euo pipefail
env_file=${1:?usage: x11-setup.sh ENV_FILE}
here=$(cd "$(dirname "$0")" && pwd)
state="$env_file.d"
source "$here/peers.sh"

stop_peers
rm -f "$env_file"
mkdir -p "$state"

setsid Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset \
  3>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 &
echo $! >>"$state/pids"

for _ in $(seq 100); do
  [ -s "$state/display" ] && break
  sleep 0.05
done
number=$(tr -dc 0-9 <"$state/display")
if [ -z "$number" ]; then
  echo "x11-setup: Xvfb did not start:" >&2
  cat "$state/xvfb.log" >&2
  stop_peers
  exit 1
fi
export DISPLAY=":$number"

start_peer openbox openbox --config-file "$here/openbox-rc.xml"
# The window manager is ready once it announces itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || {
  echo "x11-setup: openbox did not start:" >&2
  cat "$state/openbox.log" >&2
  stop_peers
  exit 1
}

guard_peers "$here/peers-cleanup.sh" "$env_file"
echo "DISPLAY=$DISPLAY" >"$env_file"
echo "x11-setup: display $DISPLAY ready"
