#!/bin/sh
# Makes the Debian package from the build folder and checks, without installing it, its fields,
# its files and how they fit together, then has lintian look it over. The page is checked too
# when the web build has made it, as the package then holds it.
set -eu
cpack=$1 build=$2 source=$3 work=$4 version=$5 web=$6
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "$*" >&2
    exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/tarvik_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarvik ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Versioned entries for the libraries the programs link are dpkg-shlibdeps' work.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6; do
    case ", $depends" in
    *", $library (>= "*) ;;
    *) fail "Depends lacks a versioned $library: $depends" ;;
    esac
done

# A host tool linking Tarvik::ramp links MPFR and GMP by name, which only their -dev packages give.
suggests=$(field Suggests)
for library in libmpfr-dev libgmp-dev; do
    case ", $suggests," in
    *", $library,"*) ;;
    *) fail "Suggests lacks $library: $suggests" ;;
    esac
done

dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/contents"
expected="usr/bin/Tarvik usr/bin/tarvik-ramp
usr/share/applications/tarvik.desktop
usr/share/icons/hicolor/scalable/apps/tarvik.svg
usr/share/metainfo/io.github.tarvik.Tarvik.metainfo.xml
usr/share/man/man1/tarvik-ramp.1.gz usr/share/man/man1/Tarvik.1.gz
usr/share/doc/tarvik/copyright usr/share/doc/tarvik/changelog.gz
usr/lib/tarvik/libramp.a usr/lib/tarvik/tarvik-curve-plot.so
usr/lib/cmake/Tarvik/TarvikConfig.cmake usr/lib/cmake/Tarvik/TarvikConfigVersion.cmake"
sizes="16 32 48 64 128 256"
for size in $sizes; do
    expected="$expected usr/share/icons/hicolor/${size}x$size/apps/tarvik.png"
done
for header in "$source"/ramp/include/ramp/*.h; do
    # UTF-16 conversions serve the Windows build's own system calls only.
    [ "${header##*/}" = WideText.h ] && continue
    expected="$expected usr/include/tarvik/ramp/${header##*/}"
done
page_files=
if [ -f "$web/tarvik.html" ]; then
    page_files=tarvik.html
    for file in "$web"/site/*; do
        page_files="$page_files site/${file##*/}"
    done
fi
for file in $page_files; do
    expected="$expected usr/share/tarvik/$file"
done
for path in $expected; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done

root="$work/root"
dpkg-deb --extract "$deb" "$root"
for file in $page_files; do
    cmp -s "$web/$file" "$root/usr/share/tarvik/$file" || fail "the package's $file is not the build's"
done
for size in $sizes; do
    file --brief "$root/usr/share/icons/hicolor/${size}x$size/apps/tarvik.png" |
        grep -q "^PNG image data, $size x $size," || fail "the ${size}x$size icon is not $size px"
done
file --brief "$root/usr/share/icons/hicolor/scalable/apps/tarvik.svg" | grep -q "^SVG" ||
    fail "the scalable icon is not an SVG image"

desktop="$root/usr/share/applications/tarvik.desktop"
metainfo="$root/usr/share/metainfo/io.github.tarvik.Tarvik.metainfo.xml"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }

# Docks match the window to its entry by the window class, which Qt takes from the program name.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry StartupWMClass)" = "$(entry Exec)" ] ||
    fail "StartupWMClass $(entry StartupWMClass) is not the program $(entry Exec)"
[ -x "$root/usr/bin/$(entry Exec)" ] || fail "Exec=$(entry Exec) is not in /usr/bin"
grep -qF "<launchable type=\"desktop-id\">tarvik.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch tarvik.desktop"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
zcat "$root/usr/share/doc/tarvik/changelog.gz" | head -n 1 | grep -qF "tarvik ($version)" ||
    fail "the changelog does not start with $version"

ramp="$root/usr/bin/tarvik-ramp"
[ "$("$ramp" --version)" = "tarvik-ramp $version" ] || fail "tarvik-ramp --version: $("$ramp" --version)"
# Every option of --help has an entry (the line after .TP) in the manual page.
zcat "$root/usr/share/man/man1/tarvik-ramp.1.gz" | awk 'entry { print } { entry = /^\.TP/ }' \
    >"$work/man-entries"
for option in $("$ramp" --help | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qF -- "$(echo "$option" | sed 's/-/\\-/g')" "$work/man-entries" ||
        fail "the manual page does not describe $option"
done

lintian --fail-on error --info "$deb"
