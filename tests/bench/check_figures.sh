#!/usr/bin/env bash
# Runs a program and checks the key=value lines it prints.
#   check_figures.sh PROGRAM ARGS... -- KEY=VALUE...
# Numbers must match within 0.0005, other values exactly, and KEY=* only needs the key; the
# program must exit 0.
set -uo pipefail

cmd=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmd+=("$1"); shift; done
[ $# -gt 0 ] || { echo "usage: check_figures.sh PROGRAM ARGS... -- KEY=VALUE..." >&2; exit 2; }
shift

output=$("${cmd[@]}")
status=$?
echo "$output"
if [ $status -ne 0 ]; then
  echo "FAIL: ${cmd[*]} exited with $status" >&2
  exit 1
fi

failed=0
for expect in "$@"; do
  key=${expect%%=*}
  want=${expect#*=}
  got=$(printf '%s\n' "$output" | sed -n "s/^$key=//p" | head -n 1)
  number='^-?[0-9]+(\.[0-9]+)?$'
  if [ "$want" = "*" ]; then
    [ -n "$got" ] && continue
  elif [[ $want =~ $number && $got =~ $number ]]; then
    awk -v a="$got" -v b="$want" 'BEGIN { d = a - b; exit !(d < 0.0005 && d > -0.0005) }' && continue
  elif [ "$got" = "$want" ]; then
    continue
  fi
  echo "FAIL: $key is '${got:-missing}', expected $want" >&2
  failed=1
done
exit $failed
