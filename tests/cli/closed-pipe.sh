#!/bin/sh
# A pipe closed before the output is written, on Windows, where there is no SIGPIPE: the write
# fails, and the program says so and exits 1, after nothing else.
# Usage: closed-pipe.sh PROGRAM [ARGUMENT ...] (an emulator and its arguments before the program)
set -u
status=$( { "$@" --holding=50 --detent=2 --step-angle=1.8 --frequency=2500 --time-constant=0.1 \
    --plateaus=1000000 2>err; echo $? >status; } | head -c 1 >/dev/null; cat status)
if [ "$status" != 1 ] || [ "$(cat err)" != "tarvik-ramp: cannot write the output: Broken pipe" ]; then
    echo "a closed pipe ended it with status $status and '$(cat err)'"
    exit 1
fi
echo "a closed pipe is a failed write: status 1, 'Broken pipe'"
