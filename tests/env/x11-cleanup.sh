#!/usr/bin/env bash
# Ends every process x11-setup.sh started for the environment file $1.
set -uo pipefail
env_file=${1:?usage: x11-cleanup.sh ENV_FILE}
state="$env_file.d"
source "$(cd "$(dirname "$0")" && pwd)/peers.sh"
stop_peers
rm -f "$env_file"
exit 0
