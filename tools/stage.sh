#!/usr/bin/env bash
# Runs one stage of `make test` under a heading and ends it with its time, so that a long log
# shows where each stage starts and how long it took. With STAGES_FILE set, the closing line is
# also added there, for the summary at the end.
# Usage: stage.sh NAME COMMAND...
set -uo pipefail
name=$1
shift
started=$SECONDS
echo
echo "==== $name: started at $(date -u +%H:%M:%S) UTC"
"$@"
status=$?
took=$((SECONDS - started))
line=$(printf '==== %s: %s in %d min %02d s' "$name" "$([[ $status == 0 ]] && echo passed || echo "FAILED (status $status)")" \
  $((took / 60)) $((took % 60)))
echo "$line"
[[ -n ${STAGES_FILE:-} ]] && echo "$line" >>"$STAGES_FILE"
exit $status
