#!/bin/sh
# Runs the same generated parameter sets on both arithmetics and fails on any difference but the
# one the last bit of a logarithm or an exponential may make: the last plateau, whose v lies
# within an ulp of F, one microstep group apart (its step count following).
# Usage: agree.sh X87_PROGRAM PORTABLE_PROGRAM COUNT SEED
set -eu
"$1" "$3" "$4" >x87.txt
"$2" "$3" "$4" >portable.txt
paste -d '\n' x87.txt portable.txt | awk '
    NR % 2 == 1 { a = $0; next }
    {
        if (a == $0) { same++; next }
        split(a, pa, " last="); split($0, pb, " last=")
        split(pa[2], la, ","); split(pb[2], lb, ",")
        match(a, / M=[^ ]+/); microsteps = substr(a, RSTART + 3, RLENGTH - 3)
        apart = la[1] - lb[1]
        if (pa[1] == pb[1] && (apart == microsteps || apart == -microsteps)) { last++; next }
        print "x87:      " a; print "portable: " $0; differ++
    }
    END {
        printf "%d sets agree, %d differ in the last plateau only, %d otherwise\n", same, last, differ
        exit (differ > 0 || same == 0)
    }'
