#!/usr/bin/env bash
# Fails, naming them, when tests of tests/expected-tests.txt are not registered in the build folder
# given: a test left out at configure time (a tool missing) must not pass unseen.
set -euo pipefail
build=$1
list="$(dirname "$0")/../tests/expected-tests.txt"
registered=$(cd "$build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
missing=0
while IFS= read -r want; do
  case "$want" in '' | '#'*) continue ;; esac
  if [ "${want: -1}" = . ]; then
    found=$(awk -v p="$want" 'index($0, p) == 1' <<< "$registered" | wc -l)
  else
    found=$(grep -cxF -- "$want" <<< "$registered" || true)
  fi
  if [ "$found" = 0 ]; then
    echo "check-registered-tests: '$want' is not registered in $build (see tests/expected-tests.txt)" >&2
    missing=1
  fi
done < "$list"
exit $missing
