#!/bin/sh
# tarvik_speed_table: values reach tarvik-ramp intact whatever they hold (an empty macro name
# too), a changed value makes the table again, the firmware and profile options reach it, its
# warnings show in the build, and a fault, a refusal, or a warning under STRICT, fails the build
# with tarvik-ramp's message and no table. A parameter file gives the values in their place, relative to the source
# folder, and values listed override its own; a changed file makes the table again, whatever its
# path holds. A value may read as a keyword. Runs under
# a decimal-comma locale: the function reads its reals with a full stop, or with the file's
# separator.
set -eu
source=$1 prefix=$2 work=$3 generator=$4
rm -rf "$work"
mkdir -p "$work"
ramp="$prefix/bin/tarvik-ramp"
table="$work/build/tables/table.inc"
# A copy of the project: parameter files are written beside it.
project="$work/project"
cp -R "$source/tests/package/speed-table" "$project"

# A macro text that a shell, make, ninja or CMake would each take apart if it reached them.
tricky='M $(false) `false` $$x "d" '\''s'\'' \ #h ;z %w ]=] ]]'
macro=$tricky format=c extra='' params=''

build() { # holding, plateaus; the macro, format and further keywords (a CMake list) as set
    cmake -G "$generator" -S "$project" -B "$work/build" --no-warn-unused-cli \
        -DCMAKE_PREFIX_PATH="$prefix" -DHOLDING="$1" -DPLATEAUS="$2" -DMACRO="$macro" \
        -DFORMAT="$format" -DEXTRA="$extra" -DPARAMS="$params" >"$work/configure.log"
    cmake --build "$work/build" >"$work/build.log" 2>&1
}
expect() { # holding, plateaus, tarvik-ramp's further options
    holding=$1 plateaus=$2
    shift 2
    "$ramp" --holding="$holding" --detent=2 --step-angle=1.8 --frequency=2500 \
        --time-constant=0.1 --plateaus="$plateaus" --macro="$macro" --format="$format" \
        --decimal-separator=. "$@" >"$work/expected"
}
fail() {
    echo "$1" >&2
    cat "$work/build.log" >&2
    exit 1
}
shows() { # the text of tarvik-ramp's standard error that the build log must show
    [ -n "$1" ] || fail "tarvik-ramp said nothing"
    grep -F -- "$1" "$work/build.log" >/dev/null || fail "the build does not show '$1':"
}

build 50 10
expect 50 10
cmp "$work/expected" "$table"

build 50 12
expect 50 12
cmp "$work/expected" "$table"

# An empty macro name is a macro name.
macro=''
build 50 3
expect 50 3
cmp "$work/expected" "$table"
grep -F '{(20000), 0x' "$table" >/dev/null
macro=$tricky

# The firmware options of the command line.
format=c-ticks
extra='TIMER_CLOCK;16e6;PRESCALER;16;DECEL_TIME_CONSTANT;0.05;DECEL_PLATEAUS;4;CHECK_WIDTH;32'
build 50 10
expect 50 10 --timer-clock=16e6 --prescaler=16 --decel-time-constant=0.05 --decel-plateaus=4 \
    --check-width=32
cmp "$work/expected" "$table"
grep -F '#define TARVIK_DECELERATION' "$table" >/dev/null
# Keywords come from the table of inputs, those of a timer's top and its prescaler chosen too.
extra='TIMER_CLOCK;72e6;RELOAD;top;PRESCALER;auto;PRESCALERS;1,8,64,256,1024;CHECK_WIDTH;16'
build 50 10
expect 50 10 --timer-clock=72e6 --reload=top --prescaler=auto --prescalers=1,8,64,256,1024 \
    --check-width=16
cmp "$work/expected" "$table"
grep -F ' *   timer reload:            top' "$table" >/dev/null
format=c
# The profile's keywords too; a refused start speed fails the build with its message.
extra='PROFILE;s-curve;START_SPEED;300;ACCELERATION;2e4;STOP_SPEED;100;DECEL_ACCELERATION;1e4'
build 50 10
expect 50 10 --profile=s-curve --start-speed=300 --acceleration=2e4 --stop-speed=100 \
    --decel-acceleration=1e4
cmp "$work/expected" "$table"
grep -F ' *   profile:                 s-curve' "$table" >/dev/null
extra='PROFILE;linear;START_SPEED;3000'
if build 50 10; then
    fail "the build passed with a start speed above the running frequency"
fi
# CMake wraps a long message: its beginning is on one line.
shows "$(expect 50 10 --profile=linear --start-speed=3000 2>&1 >/dev/null | cut -c1-40 || true)"
[ ! -e "$table" ] || fail "a refused start speed left $table behind"
extra=''

# Warnings show in the build, and the table is made; under STRICT there is none.
build 50 1000
expect 50 1000 2>"$work/warnings"
cmp "$work/expected" "$table"
shows "$(cat "$work/warnings")"
extra=STRICT
if build 50 1000; then
    fail "the build passed with a warning under STRICT"
fi
shows "$(cat "$work/warnings")"
[ ! -e "$table" ] || fail "a build failed under STRICT left $table behind"
extra=''

if build abc 12; then
    fail "the build passed with a holding torque of 'abc'"
fi
shows "$(expect abc 12 2>&1 >/dev/null || true)"
[ ! -e "$table" ] || fail "a failed build left $table behind"

# A parameter file in place of the values: its own decimal separator stands, and a JSON output
# of tarvik-ramp is one.
cat >"$project/motor.json" <<'EOF'
{"holding":"50","detent":"2","step-angle":"1,8","frequency":"2500","time-constant":"0,1",
 "plateaus":"10","macro":"MOTOR","decimal-separator":","}
EOF
params=motor.json
build - -
"$ramp" --params="$project/motor.json" --format=c >"$work/expected"
cmp "$work/expected" "$table"
# Values listed override the file's, its separator too.
extra='PLATEAUS;4;STEP_ANGLE;0.9;TIME_CONSTANT;0.2;DECIMAL_SEPARATOR;.'
build - -
"$ramp" --params="$project/motor.json" --plateaus=4 --step-angle=0.9 --time-constant=0.2 \
    --decimal-separator=. --format=c >"$work/expected" 2>/dev/null
cmp "$work/expected" "$table"
grep -F '{MOTOR(' "$table" >/dev/null
# A changed file makes the table again, without configuring anew.
extra=''
build - -
"$ramp" --format=json --params="$project/motor.json" --plateaus=12 --macro=M12 >"$work/output.json"
cp "$work/output.json" "$project/motor.json"
cmake --build "$work/build" >"$work/build.log" 2>&1
"$ramp" --params="$work/output.json" --format=c >"$work/expected"
cmp "$work/expected" "$table"
grep -F '{M12(' "$table" >/dev/null

# Any path: a space and a semicolon in it, followed by the build when the file changes.
mkdir -p "$project/motors"
cp "$work/output.json" "$project/motors/m 2;x.json"
params='motors/m 2;x.json'
build - -
"$ramp" --params="$project/$params" --format=c >"$work/expected"
cmp "$work/expected" "$table"
"$ramp" --format=json --params="$work/output.json" --macro=SEMI >"$project/$params"
cmake --build "$work/build" >"$work/build.log" 2>&1
grep -F '{SEMI(' "$table" >/dev/null || fail "a change to '$params' did not make the table again"
params=''

# A value that reads as a keyword is a value.
macro=FORMAT
build 50 10
expect 50 10
cmp "$work/expected" "$table"
grep -F '{FORMAT(' "$table" >/dev/null
