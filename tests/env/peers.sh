# Shared by the fixture scripts: each peer runs detached in a session (and so a process group) of
# its own, recorded in $state/pids, and ends with stop_peers. Source this file, then set $state.

# start NAME COMMAND...: runs COMMAND detached, logging to $state/NAME.log.
start_peer() {
  local name=$1; shift
  setsid "$@" </dev/null >"$state/$name.log" 2>&1 &
  echo $! >>"$state/pids"
}

# guard_peers CLEANUP_SCRIPT ENV_FILE: ends every peer when their owner goes away without running
# the fixture's cleanup: the ctest run that started the fixture ($PPID of the setup script), or
# the test case that started peers of its own (VQ_PEERS_OWNER, set by case-peers.sh).
guard_peers() {
  local owner=${VQ_PEERS_OWNER:-$PPID}
  start_peer guard bash -c "trap exit TERM; while kill -0 $owner 2>/dev/null; do sleep 1 & wait \$!; done; \
    exec bash '$1' '$2'"
}

# Running, and not merely a zombie waiting for whoever adopted it to reap it.
peer_alive() {
  local stat
  stat=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$stat" ] && [ "${stat:0:1}" != Z ]
}

# Ends every peer recorded in $state/pids with everything it started (its process group), then
# removes $state.
stop_peers() {
  [ -f "$state/pids" ] || { rm -rf "$state"; return 0; }
  local pids p alive self=$$
  mapfile -t pids <"$state/pids"
  for p in "${pids[@]}"; do
    [ "$p" != "$self" ] && { kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null; }
  done
  for _ in $(seq 40); do
    alive=0
    for p in "${pids[@]}"; do
      [ "$p" != "$self" ] && peer_alive "$p" && alive=1
    done
    [ $alive -eq 0 ] && break
    sleep 0.05
  done
  for p in "${pids[@]}"; do
    [ "$p" != "$self" ] && peer_alive "$p" && { kill -9 -- "-$p" 2>/dev/null || kill -9 "$p" 2>/dev/null; }
  done
  rm -rf "$state"
}
