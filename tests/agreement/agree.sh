#!/bin/sh
# Runs the same generated parameter sets on both arithmetics and fails on any difference but the
# one the last bit of a logarithm or an exponential may make: the final plateau, whose v lies
# within an ulp of F, one microstep group apart (its step count following), or faulting on one
# side only because that step count left the 64-bit range.
# Usage: agree.sh X87_PROGRAM PORTABLE_PROGRAM COUNT SEED
set -eu
"$1" "$3" "$4" >x87.txt
"$2" "$3" "$4" >portable.txt
paste -d '\n' x87.txt portable.txt | awk '
    NR % 2 == 1 { a = $0; next }
    {
        if (a == $0) { same++; next }
        split(a, pa, " final="); split($0, pb, " final=")
        split(pa[2], fa, ","); split(pb[2], fb, ",")
        match(a, / M=[^ ]+/); microsteps = substr(a, RSTART + 3, RLENGTH - 3)
        apart = fa[1] - fb[1]
        invalid = "Invalid floating point operation"
        if (pa[1] == pb[1] && (pa[2] ~ /^-?[0-9]+,/ && pb[2] ~ /^-?[0-9]+,/ &&
                               (apart == microsteps || apart == -microsteps) ||
                               pa[2] == invalid && pb[2] ~ /^-?[0-9]+,/ ||
                               pb[2] == invalid && pa[2] ~ /^-?[0-9]+,/)) { last++; next }
        print "x87:      " a; print "portable: " $0; differ++
    }
    END {
        printf "%d sets agree, %d differ in the final plateau only, %d otherwise\n", same, last, differ
        exit (differ > 0 || same == 0)
    }'
