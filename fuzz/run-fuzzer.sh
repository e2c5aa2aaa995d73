#!/usr/bin/env bash
# run-fuzzer.sh <fuzzer> <seed folder> <corpus folder> <seconds> [fresh]
# Replays the seeds and what the corpus holds, then fuzzes for <seconds>, keeping new inputs in
# the corpus folder ("fresh": emptied first, for the test suite). An input that fails is written
# beside the corpus as crash-*, timeout-* or leak-*, and the run fails.
set -euo pipefail
fuzzer=${1:?usage: run-fuzzer.sh <fuzzer> <seeds> <corpus> <seconds> [fresh]}
seeds=${2:?}
corpus=${3:?}
seconds=${4:?}
[ "${5:-}" = fresh ] && rm -rf "$corpus"
mkdir -p "$corpus" "$corpus.found"
# The stores' files are written and read at every run: a small quarantine and no filling of new
# blocks keep AddressSanitizer from spending most of the time on memset (freed memory is still
# poisoned, and a use after free of a recent block still caught).
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_malloc_fill_size=0:quarantine_size_mb=16
name=$(basename "$fuzzer")
here=$(cd "$(dirname "$0")" && pwd)
extra=()
# The words of the target's formats, and what earlier runs found (replayed first, read only).
[ -f "$here/dicts/$name.dict" ] && extra+=(-dict="$here/dicts/$name.dict")
found=()
[ -d "$here/../tests/fuzz-found/$name" ] && found+=("$here/../tests/fuzz-found/$name")
# One input may not take more than ten seconds nor 2 GB: a slower or bigger one is a fault too.
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$corpus.found/" "${extra[@]}" "$corpus" "$seeds" "${found[@]}"
