#!/bin/sh
# tarvik_speed_table: values reach tarvik-ramp intact whatever they hold, a changed value makes
# the table again, and a fault fails the build with tarvik-ramp's message and no table.
# Runs under a decimal-comma locale: the function reads its reals with a full stop.
set -eu
source=$1 prefix=$2 work=$3 generator=$4
rm -rf "$work"
mkdir -p "$work"
ramp="$prefix/bin/tarvik-ramp"
table="$work/build/tables/table.inc"

# A macro text that a shell, make or CMake would each take apart if it reached them.
macro='M $(false) `false` $$x "d" '\''s'\'' \ #h ;z %w ]=] ]]'

build() { # holding, plateaus
    cmake -G "$generator" -S "$source/tests/package/speed-table" -B "$work/build" \
        -DCMAKE_PREFIX_PATH="$prefix" -DHOLDING="$1" -DPLATEAUS="$2" -DMACRO="$macro" \
        >"$work/configure.log"
    cmake --build "$work/build" >"$work/build.log" 2>&1
}
expect() { # holding, plateaus
    "$ramp" --holding="$1" --detent=2 --step-angle=1.8 --frequency=2500 --time-constant=0.1 \
        --plateaus="$2" --macro="$macro" --format=c --decimal-separator=. >"$work/expected"
}

build 50 10
expect 50 10
cmp "$work/expected" "$table"

build 50 12
expect 50 12
cmp "$work/expected" "$table"

if build abc 12; then
    echo "the build passed with a holding torque of 'abc'" >&2
    exit 1
fi
message=$(expect abc 12 2>&1 >/dev/null || true)
[ -n "$message" ]
grep -F -- "$message" "$work/build.log" >/dev/null || {
    echo "the failed build does not show tarvik-ramp's message '$message':" >&2
    cat "$work/build.log" >&2
    exit 1
}
[ ! -e "$table" ] || {
    echo "a failed build left $table behind" >&2
    exit 1
}
