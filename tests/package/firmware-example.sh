#!/bin/sh
# Builds the firmware example and its host tool against an installed prefix; the table the
# firmware holds and the lines the host tool computes must both be tarvik-ramp's.
set -eu
source=$1 prefix=$2 work=$3 generator=$4
rm -rf "$work"
mkdir -p "$work"

"$prefix/bin/tarvik-ramp" --holding=50 --detent=2 --step-angle=1.8 --frequency=2500 \
    --time-constant=0.1 --plateaus=10 --microsteps=8 --macro=MOTOR_SPEED >"$work/expected"

warnings="-Wall -Wextra -Wpedantic -Werror"
cmake -G "$generator" -S "$source/examples/firmware-table" -B "$work/firmware" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="$warnings"
cmake --build "$work/firmware"
cmp "$work/expected" "$work/firmware/speed_table.inc"
"$work/firmware/fw" >"$work/firmware.out"
cmp "$work/expected" "$work/firmware.out"

cmake -G "$generator" -S "$source/examples/firmware-table/host" -B "$work/host" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$warnings"
cmake --build "$work/host"
"$work/host/ramp-host" >"$work/host.out"
cmp "$work/expected" "$work/host.out"
