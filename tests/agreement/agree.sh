#!/bin/sh
# Runs the same generated parameter sets on both arithmetics and fails on any difference: every
# plateau and every fault must be the same, the final plateau's included.
# Usage: agree.sh X87_PROGRAM PORTABLE_PROGRAM COUNT SEED [STREAM], STREAM an option of the
# programs that chooses another stream of sets (--profiles)
set -eu
x87=$(mktemp) portable=$(mktemp)
trap 'rm -f "$x87" "$portable"' EXIT
"$1" ${5:+"$5"} "$3" "$4" >"$x87"
"$2" ${5:+"$5"} "$3" "$4" >"$portable"
if ! cmp -s "$x87" "$portable"; then
    diff "$x87" "$portable" | head -n 20
    echo "the arithmetics differ in $(diff "$x87" "$portable" | grep -c '^<') of $3 sets"
    exit 1
fi
echo "$3 sets agree"
