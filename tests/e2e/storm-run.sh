#!/usr/bin/env bash
# Runs the storm of the sanitized build with TAKES takes from SEED, as ctest would run it (the
# same command and environment), but without ctest's time limit, which suits the suite's short
# storm and not a long one:
#   storm-run.sh BUILD_DIR TAKES SEED
set -euo pipefail
build=${1:?usage: storm-run.sh BUILD_DIR TAKES SEED}
takes=${2:?usage: storm-run.sh BUILD_DIR TAKES SEED}
seed=${3:?usage: storm-run.sh BUILD_DIR TAKES SEED}
cd "$build"
ctest -R '^StormTest\.' --show-only=json-v1 | VQ_STORM_TAKES=$takes VQ_STORM_SEED=$seed python3 -c '
import json, os, sys
tests = json.load(sys.stdin)["tests"]
if len(tests) != 1:
    sys.exit("storm-run.sh: expected one storm case, ctest lists %d" % len(tests))
test = tests[0]
env = dict(os.environ)
for prop in test.get("properties", []):
    if prop["name"] == "ENVIRONMENT":
        for pair in prop["value"]:
            name, _, value = pair.partition("=")
            env[name] = value
    if prop["name"] == "WORKING_DIRECTORY":
        os.chdir(prop["value"])
command = test["command"]
os.execvpe(command[0], command, env)
'
