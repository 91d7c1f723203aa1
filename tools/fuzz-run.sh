#!/usr/bin/env bash
# Runs one libFuzzer target of a fuzz build and prints one line of what it did:
#   fuzz: NAME N inputs, C crashes, S slow, E edges
# (a slow input, one that ran past libFuzzer's -report_slow_units seconds, is no crash)
# Usage: fuzz-run.sh BUILD_DIR NAME[:RUN] [--fresh] [libFuzzer options...]
# The corpus lives in BUILD_DIR/corpus-RUN, seeded from fuzz/corpus/NAME; --fresh starts it
# again from the seeds, so a run with a fixed -seed and -runs does the same every time.
# The whole output goes to BUILD_DIR/fuzz-RUN.log; a crashing input to BUILD_DIR/crash-RUN-*.
# RUN (NAME when not given) names one of several runs of a target going on at once.
# Exits 1 when the target crashed, leaked or hung, and shows the end of the log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
name=${2%%:*}
run=${2#*:}
shift 2
fresh=0
if [ "${1:-}" = --fresh ]; then
  fresh=1
  shift
fi

corpus="$build/corpus-$run"
if [ $fresh = 1 ]; then
  rm -rf "$corpus"
fi
mkdir -p "$corpus"
cp -n "$root/fuzz/corpus/$name/"* "$corpus/"
extra=()
if [ -f "$root/fuzz/$name.dict" ]; then
  extra+=("-dict=$root/fuzz/$name.dict")
fi
# The receive target's game lives on through many inputs, so nearly every input holds on to
# more than it frees; checking each one for leaks would only run it twice. Leaks still show
# when the process ends, after each game has been ended.
if [ "$name" = receive ]; then
  extra+=(-detect_leaks=0)
fi
# The fuzzer learns from the values its target compares, addresses among them; with the
# address layout fixed, a run with a fixed -seed repeats itself exactly.
norandom=()
if setarch "$(uname -m)" -R true 2> /dev/null; then
  norandom=(setarch "$(uname -m)" -R)
fi
# Each run has its own folder for the game's files, named after the build and the run, so
# two runs never share one and a run's name is the same every time (the fuzzer learns from
# compared strings). In memory where the machine has it, since the settings target syncs a
# file to disk for every input (a disk turns 100,000 inputs into minutes). The target empties
# the folder at its start and removes it at its end, and so does this script.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  SUDSY_FUZZ_WRITABLE_DIR="/dev/shm/sudsy-fuzz-$(cd "$build" && pwd | md5sum | cut -c1-12)-$run"
else
  SUDSY_FUZZ_WRITABLE_DIR="$(cd "$build" && pwd)/fuzz-data-$run"
fi
export SUDSY_FUZZ_WRITABLE_DIR
trap 'rm -rf "$SUDSY_FUZZ_WRITABLE_DIR"' EXIT
log="$build/fuzz-$run.log"
rm -f "$build/crash-$run-"*

status=0
${norandom[@]+"${norandom[@]}"} "$build/fuzz/fuzz-$name" "${extra[@]}" -artifact_prefix="$build/crash-$run-" -timeout=20 -reload=0 "$@" "$corpus" \
  > "$log" 2>&1 || status=$?

# libFuzzer's closing line is "#N DONE cov: E ..."; after a crash its last status line counts.
last=$(grep -aE '^#[0-9]+' "$log" | tail -n 1 || true)
inputs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<< "$last")
edges=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<< "$last")
# libFuzzer names a slow input slow-unit-*, after the same prefix as a crash.
slow=$(find "$build" -maxdepth 1 -name "crash-$run-slow-unit-*" | wc -l)
crashes=$(find "$build" -maxdepth 1 -name "crash-$run-*" ! -name "crash-$run-slow-unit-*" ! -name "*.alone.log" | wc -l)
if [ $status != 0 ] && [ "$crashes" = 0 ]; then
  crashes=1
fi
echo "fuzz: $run ${inputs:-0} inputs, $crashes crashes, $slow slow, ${edges:-0} edges"
if [ $status != 0 ]; then
  tail -n 40 "$log" >&2
  # An input of the receive target goes on from the game the inputs before it left.
  for crash in "$build/crash-$run-"*; do
    [ -f "$crash" ] || continue
    case $crash in *slow-unit-* | *.alone.log) continue ;; esac
    if "$build/fuzz/fuzz-$name" "$crash" > "$crash.alone.log" 2>&1; then
      echo "fuzz: $run: $crash does not crash alone; the same command repeats the run that crashed" >&2
    else
      echo "fuzz: $run: $crash crashes alone too ($crash.alone.log)" >&2
    fi
  done
  exit 1
fi
