#!/usr/bin/env bash
# The real peers of one test case of its own, started with this folder's fixture scripts, so that
# cases that share no peer can run side by side:
#   case-peers.sh start DIR NAME...  starts each peer named (x11, pulse, session-bus, keyring) at
#                                    once, its environment file in DIR, and writes all of their
#                                    variables to DIR/peers.env
#   case-peers.sh stop DIR           ends everything `start` started and removes DIR
# The peers also end when the process that ran `start` is gone without running `stop` (a case
# killed at its time limit): each script's guard watches that process (VQ_PEERS_OWNER).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: case-peers.sh start DIR NAME... | stop DIR"
command=${1:?$usage}
dir=${2:?$usage}
shift 2

setup_of() {
  case $1 in
    x11) echo x11-setup.sh ;;
    pulse) echo pulse-setup.sh ;;
    session-bus) echo session-bus-setup.sh ;;
    keyring) echo keyring-setup.sh ;;
    *) return 1 ;;
  esac
}
cleanup_of() {
  case $1 in
    x11 | session-bus) echo peers-cleanup.sh ;;
    pulse) echo pulse-cleanup.sh ;;
    keyring) echo keyring-cleanup.sh ;;
  esac
}

stop() {
  [ -f "$dir/started" ] || { rm -rf "$dir"; return 0; }
  local name
  while read -r name; do
    bash "$here/$(cleanup_of "$name")" "$dir/$name.env" >>"$dir/cleanup.log" 2>&1
  done <"$dir/started"
  rm -rf "$dir"
}

case $command in
  start)
    export VQ_PEERS_OWNER=${VQ_PEERS_OWNER:-$PPID}
    mkdir -p "$dir"
    : >"$dir/peers.env"
    for name in "$@"; do
      setup_of "$name" >/dev/null || { echo "case-peers: no peer named $name" >&2; exit 2; }
    done
    # Each peer starts beside the others: none needs another's environment.
    pids=()
    for name in "$@"; do
      echo "$name" >>"$dir/started"
      bash "$here/$(setup_of "$name")" "$dir/$name.env" >"$dir/$name.setup.log" 2>&1 &
      pids+=($!)
    done
    failed=no
    for i in "${!pids[@]}"; do
      if ! wait "${pids[$i]}"; then
        name=$(sed -n "$((i + 1))p" "$dir/started")
        echo "case-peers: $name did not start:" >&2
        cat "$dir/$name.setup.log" >&2
        failed=yes
      fi
    done
    if [ $failed = yes ]; then
      stop
      exit 1
    fi
    for name in "$@"; do cat "$dir/$name.env" >>"$dir/peers.env"; done
    ;;
  stop) stop ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
