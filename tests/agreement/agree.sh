#!/bin/sh
# Runs the same generated parameter sets on both arithmetics and fails on any difference: every
# plateau and every fault must be the same, the final plateau's included.
# Usage: agree.sh X87_PROGRAM PORTABLE_PROGRAM COUNT SEED
set -eu
"$1" "$3" "$4" >x87.txt
"$2" "$3" "$4" >portable.txt
if ! cmp -s x87.txt portable.txt; then
    diff x87.txt portable.txt | head -n 20
    echo "the arithmetics differ in $(diff x87.txt portable.txt | grep -c '^<') of $3 sets"
    exit 1
fi
echo "$3 sets agree"
