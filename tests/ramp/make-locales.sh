#!/bin/sh
# Builds the test locales into FOLDER with localedef, so that no system locale has to be
# installed: German (a comma) and Pashto (U+066B, two bytes in UTF-8), and German with a
# decimal point that no entry can use, sep_UXXXX.UTF-8 for U+XXXX: a blank, a no-break space,
# a digit, an exponent letter, a zero-width space and a right-to-left override; and any other
# LOCALE.CHARSET named after the folder, from the system's locale sources.
# Usage: make-locales.sh FOLDER [LOCALE.CHARSET ...]
set -eu
folder=$1
shift
mkdir -p "$folder"
builds=
for locale in de_DE.UTF-8 ps_AF.UTF-8 "$@"; do
    localedef -i "${locale%%.*}" -f "${locale#*.}" "$folder/$locale" &
    builds="$builds $!"
done
for code in 0020 00A0 0031 0065 200B 202E; do
    source=$folder/sep_U$code.source
    {
        for category in IDENTIFICATION CTYPE COLLATE MONETARY TIME MESSAGES PAPER NAME ADDRESS \
            TELEPHONE MEASUREMENT; do
            printf 'LC_%s\ncopy "de_DE"\nEND LC_%s\n' "$category" "$category"
        done
        printf 'LC_NUMERIC\ndecimal_point "<U%s>"\nthousands_sep ""\ngrouping -1\nEND LC_NUMERIC\n' \
            "$code"
    } >"$source"
    localedef -i "$source" -f UTF-8 "$folder/sep_U$code.UTF-8" &
    builds="$builds $!"
done
# Each one's status: a locale that was not built fails the fixture.
for build in $builds; do
    wait "$build"
done
