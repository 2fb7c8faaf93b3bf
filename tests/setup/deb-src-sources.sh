#!/bin/sh
# tools/deb-src-sources on sample apt sources: each case's files, one-line (.list) and deb822
# (.sources), against the entries it must print.
# Usage: deb-src-sources.sh PROGRAM WORK_DIR
set -eu
program=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failed=0

# check NAME: runs the program on the files of the folder NAME and compares what it prints with
# NAME.expected.
check() {
    actual=$(cd "$1" && "$program" ./*)
    if [ "$actual" != "$(cat "$1.expected")" ]; then
        echo "--- $1: expected"
        cat "$1.expected"
        echo "--- but got"
        echo "$actual"
        failed=1
    fi
}

mkdir deb822
cat >deb822/debian.sources <<'SOURCES'
# The machine's mirror, with two suites.
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

# Its sources given already, and an entry switched off: none for them.
Types: deb deb-src
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main

enabled: No
Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main

types: deb
# Field names in any case, comments between them, and a key inside the entry.
uris: https://keyed.example/apt
suites: stable
components: main
signed-by:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGexample
 -----END PGP PUBLIC KEY BLOCK-----
SOURCES
cat >deb822.expected <<'EXPECTED'
Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: https://keyed.example/apt
Suites: stable
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGexample
 -----END PGP PUBLIC KEY BLOCK-----
EXPECTED
check deb822

mkdir one-line
cat >one-line/sources.list <<'SOURCES'
deb [arch=amd64 signed-by=/etc/apt/keyrings/mirror.gpg] http://mirror.example/debian bookworm main non-free-firmware
 deb	http://old.example/debian bullseye main # a comment after it
deb-src http://old.example/debian bullseye main
# deb http://commented.example/debian bookworm main
deb [ trusted=yes ] file:/srv/repository ./
deb-src http://sources-only.example/debian bookworm main
SOURCES
cat >one-line.expected <<'EXPECTED'
Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm
Components: main non-free-firmware
Signed-By: /etc/apt/keyrings/mirror.gpg

Types: deb-src
URIs: file:/srv/repository
Suites: ./
Trusted: yes
EXPECTED
check one-line

# Both forms at once: a deb-src of either form gives the other's entry, an entry given twice
# is made once, and the entries install-deps wrote are not the machine's.
mkdir mixed
cat >mixed/sources.list <<'SOURCES'
deb http://mirror.example/debian bookworm main
deb http://twice.example/debian bookworm main
SOURCES
cat >mixed/local.sources <<'SOURCES'
Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://twice.example/debian
Suites: bookworm
Components: main
SOURCES
cat >mixed/tarvik-deb-src.sources <<'SOURCES'
Types: deb-src
URIs: http://twice.example/debian
Suites: bookworm
Components: main
SOURCES
cat >mixed.expected <<'EXPECTED'
Types: deb-src
URIs: http://twice.example/debian
Suites: bookworm
Components: main
EXPECTED
check mixed

# No entries at all: nothing.
mkdir empty
: >empty/sources.list
: >empty.expected
check empty

[ "$failed" = 0 ] && echo "the deb-src entries follow the machine's own sources"
exit "$failed"
