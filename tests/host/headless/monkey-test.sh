#!/usr/bin/env bash
# Random play finds no crash: seeded runs of the headless host's monkey each end with status 0 and
# their summary line, and together they reach all seven screens.
# Usage: monkey-test.sh SUDSY_BINARY [SEEDS] [EVENTS]
set -uo pipefail
sudsy=$1 seeds=${2:-20} events=${3:-5000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The runs are independent processes: as many at once as there are processors.
seq 1 "$seeds" | xargs -P "$(nproc)" -I{} sh -c \
  '"$1" --headless --monkey {} --events "$2" --out "$3/{}" > "$3/{}.out" 2> "$3/{}.err"; echo $? > "$3/{}.status"' \
  sh "$sudsy" "$events" "$work"

failures=0
everywhere=0
declare -A reached
for seed in $(seq 1 "$seeds"); do
  status=$(cat "$work/$seed.status")
  line=$(grep '^monkey: ' "$work/$seed.out")
  if [[ $status != 0 || -z $line ]]; then
    echo "FAIL: seed $seed ended with status $status; the end of its stderr:"
    tail -n 30 "$work/$seed.err"
    failures=$((failures + 1))
    continue
  fi
  echo "$line"
  [[ $line == *" 7/7 "* ]] && everywhere=$((everywhere + 1))
  names=${line#*(}
  for name in ${names%%)*}; do
    reached[${name%,}]=1
  done
done
echo "$everywhere of $seeds runs reached all seven screens"
for name in privacy main-menu selection bath face-spa dress-up photo; do
  if [[ -z ${reached[$name]+x} ]]; then
    echo "FAIL: no run reached $name"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
