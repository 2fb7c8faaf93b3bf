#!/bin/sh
# Runs generated parameter sets (their ramps, and every eighth one's documents in every format)
# and compares a digest of all that is printed with the one the x87 build printed on x86-64
# (reference.sha256; profiles.sha256 for the sets with profiles, --profiles), so that each
# arithmetic on each processor is held to the same bytes. A change to the calculation that
# changes them needs a new reference: ramp_agreement_x87 [--profiles] COUNT SEED | sha256sum,
# with the COUNT and SEED given here.
# Usage: same-everywhere.sh REFERENCE COUNT SEED PROGRAM [ARGUMENT ...] (an emulator and its
# arguments before the program, where it runs under one)
set -eu
reference=$1 count=$2 seed=$3
shift 3
# Into a file, not a pipe: under node, a printf into a pipe its reader drains slowly loses
# bytes without an error.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" "$count" "$seed" >"$output"
digest=$(sha256sum <"$output" | cut -d' ' -f1)
if [ "$digest" != "$(cut -d' ' -f1 "$reference")" ]; then
    echo "the lines of $count sets (seed $seed) digest to $digest, not to the reference"
    exit 1
fi
echo "$count sets print the reference's bytes"
