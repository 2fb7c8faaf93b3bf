#!/bin/sh
# Runs tarvik-ramp built natively and under node on every case of CASES, each in an environment
# of its own, and fails on any difference in what they print, standard error and exit status
# included. A case is a line "[NAME=VALUE ...] -- ARGUMENTS", the arguments as the shell splits
# them, redirections included; it runs in WORK_DIR with LOCPATH naming LOCALES, where
# loop-a.json and loop-b.json are symbolic links to each other.
# Usage: like-native.sh CASES LOCALES WORK_DIR NATIVE_PROGRAM -- NODE_PROGRAM [ARGUMENT ...]
set -eu
# shellcheck disable=SC2034 # locales: in the commands that print_all evaluates
cases=$1 locales=$2 work=$3 native=$4
shift 5
lines=$(grep -v -e '^#' -e '^$' "$cases")
mkdir -p "$work" && cd "$work"
ln -sfn loop-b.json loop-a.json
ln -sfn loop-a.json loop-b.json

print_all() {
    echo "$lines" | while IFS= read -r line; do
        printf '$ %s\n' "$line"
        environment=${line%%-- *}
        arguments=${line#*-- }
        status=0
        eval "env -i LOCPATH=\"\$locales\" $environment \"\$@\" $arguments" >out 2>err ||
            status=$?
        cat out err
        echo "exit status $status"
    done
}

print_all "$native" >native.txt
print_all "$@" >node.txt
if ! cmp -s native.txt node.txt; then
    diff native.txt node.txt | head -n 40
    echo "under node, tarvik-ramp prints otherwise than natively"
    exit 1
fi
echo "under node, tarvik-ramp prints what it prints natively, in $(echo "$lines" | wc -l) cases"
