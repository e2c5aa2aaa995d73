#!/usr/bin/env bash
# Ends every process a fixture's setup started through peers.sh (x11, session-bus) for the
# environment file $1, and removes the file.
set -uo pipefail
env_file=${1:?usage: peers-cleanup.sh ENV_FILE}
state="$env_file.d"
source "$(cd "$(dirname "$0")" && pwd)/peers.sh"
stop_peers
rm -f "$env_file"
exit 0
