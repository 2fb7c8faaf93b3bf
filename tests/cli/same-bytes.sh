#!/bin/sh
# Runs tarvik-ramp on every case of CASES in every format and compares a digest of all it
# printed, standard error and exit status included, with REFERENCE, which the Linux build
# printed: so that each build, the Windows one under wine included, prints the same bytes.
# Cases run in WORK_DIR, which holds the parameter file 电机.json. A change that changes the
# bytes needs a new reference: same-bytes.sh --print CASES WORK_DIR tarvik-ramp | sha256sum
# Usage: same-bytes.sh REFERENCE|--print CASES WORK_DIR PROGRAM [ARGUMENT ...] (an emulator and
# its arguments before the program, where it runs under one)
set -eu
reference=$1 cases=$2 work=$3
shift 3
lines=$(grep -v -e '^#' -e '^$' "$cases")
mkdir -p "$work" && cd "$work"
printf '{"holding":"50","detent":"2","step-angle":"1.8","frequency":"2500","macro":"电机"}' \
    >电机.json

print_all() {
    echo "$lines" | while IFS= read -r line; do
        for format in lines tsv csv json c c-ticks; do
            printf '$ %s --format=%s\n' "$line" "$format"
            status=0
            eval "\"\$@\" $line --format=$format" >out 2>err || status=$?
            cat out err
            echo "exit status $status"
        done
    done
}

if [ "$reference" = --print ]; then
    print_all "$@"
    exit 0
fi
digest=$(print_all "$@" | sha256sum | cut -d' ' -f1)
if [ "$digest" != "$(cut -d' ' -f1 "$reference")" ]; then
    echo "the cases of $cases digest to $digest, not to the reference"
    exit 1
fi
echo "every case in every format prints the reference's bytes"
