#!/bin/sh
# Makes the zip, checks that it holds exactly the expected files in one folder, and that a
# CMake project given that folder finds the package and, through it, a tarvik-ramp.exe that
# runs and prints the worked example.
# Usage: windows-zip.sh CPACK BUILD_DIR WORK_DIR CONSUMER_SOURCE EMULATOR...
set -eu
cpack=$1 build=$2 work=$3 consumer=$4
shift 4
rm -rf "$work" && mkdir -p "$work"
"$cpack" -G ZIP -B "$work" --config "$build/CPackConfig.cmake" >/dev/null
zip=$(ls "$work"/*.zip)
folder=$(basename "$zip" .zip)

unzip -Z1 "$zip" | sort >"$work/files"
sort >"$work/expected" <<LIST
$folder/TarvikConfig.cmake
$folder/TarvikConfigVersion.cmake
$folder/TarvikInputKeys.cmake
$folder/TarvikRunRamp.cmake
$folder/TarvikSpeedTable.cmake
$folder/copyright.txt
$folder/tarvik-ramp.exe
$folder/tarvik-ramp.txt
LIST
if ! diff "$work/expected" "$work/files"; then
    echo "the zip holds other files than expected (> unexpected, < missing)"
    exit 1
fi

unzip -q "$zip" -d "$work/unpacked"
unpacked=$work/unpacked/$folder
# The manual reads as text, with Windows line ends.
grep -q '^NAME' "$unpacked/tarvik-ramp.txt"
if grep -qv "$(printf '\r')\$" "$unpacked/tarvik-ramp.txt"; then
    echo "tarvik-ramp.txt has lines without a CR LF end"
    exit 1
fi

cmake -S "$consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$unpacked" >"$work/consumer.log"
found=$(sed -n 's/^-- tarvik-ramp: //p' "$work/consumer.log")
if [ "$found" != "$unpacked/tarvik-ramp.exe" ]; then
    echo "the package gave the tool '$found', not the one beside it"
    exit 1
fi
out=$("$@" "$found" --holding=50 --detent=2 --step-angle=1.8 --frequency=2500 \
    --time-constant=0.1 --plateaus=1 --macro=M)
if [ "$out" != "{M(20000), 0xC05}," ]; then
    echo "the tool in the zip printed '$out'"
    exit 1
fi
echo "the zip holds the tool, its manual, the copyright and the CMake package that finds it"
