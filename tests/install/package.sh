#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the Debian packages from debian/ (as make package does, lintian included), checks what
# each holds and depends on, unpacks them into a scratch root and builds and runs
# examples/consumer against libvarnel-dev's files there.
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

JOBS=${JOBS:-4} "$src/scripts/build-packages.sh" "$tmp/out" >"$tmp/build.log" 2>&1 ||
    { cat "$tmp/build.log"; fail "the packages do not build"; }
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=usr/lib/$multiarch

# The .deb of package $1.
deb() {
    local file=$tmp/out/debian-packages/${1}_${version}_$(dpkg --print-architecture).deb
    [ -f "$file" ] || fail "no package $1 $version"
    echo "$file"
}

# Fails unless package $1 holds each of the following paths (symbolic links as "path -> target").
expect_files() {
    local contents path
    contents=$(dpkg-deb -c "$(deb "$1")" |
        awk '{ if ($7 == "->") print $6 " -> " $8; else print $6 }')
    shift
    for path in "$@"; do
        grep -qxF -- "$path" <<<"$contents" || fail "missing $path"
    done
}
expect_files libvarnel1 "./$libdir/libvarnel.so.1.0.0" "./$libdir/libvarnel.so.1 -> libvarnel.so.1.0.0"
expect_files libvarnel-dev "./$libdir/libvarnel.so -> libvarnel.so.1" \
    ./usr/include/varnel/varnel.h ./usr/include/varnel/varnel_export.h \
    "./$libdir/cmake/Varnel/VarnelConfig.cmake" "./$libdir/cmake/Varnel/VarnelConfigVersion.cmake" \
    "./$libdir/cmake/Varnel/VarnelTargets.cmake" "./$libdir/pkgconfig/varnel.pc"
expect_files varnel-tools ./usr/bin/varnel-render ./usr/share/man/man1/varnel-render.1.gz
dpkg-deb -c "$(deb libvarnel1)" | grep -q '/include/' && fail "libvarnel1 holds headers"

# The Depends field of package $1 as dpkg-deb -I shows it.
depends() { dpkg-deb -I "$(deb "$1")" | sed -n 's/^ Depends: //p'; }
# Fails unless the Depends of package $1 holds the clause $2 exactly.
expect_clause() {
    sed 's/, /\n/g' <<<"$(depends "$1")" | grep -qxF -- "$2" || fail "$1 Depends lacks '$2': $(depends "$1")"
}
expect_clause libvarnel-dev "libvarnel1 (= $version)"
expect_clause libvarnel-dev qtbase5-dev

root=$tmp/root
for package in libvarnel1 libvarnel-dev varnel-tools; do
    dpkg-deb -x "$(deb "$package")" "$root"
done

# The symbols control file names every symbol the library exports, so that a dependant gets the
# version that first had the calls it uses.
symbols=$(dpkg-deb -I "$(deb libvarnel1)" symbols)
exports=$(nm -D --defined-only "$root/$libdir/libvarnel.so.1.0.0" | awk '$3 ~ /^_Z/ {print $3}')
[ -n "$exports" ] || fail "libvarnel exports no C++ symbol"
for symbol in $exports; do
    grep -qE "^ $symbol@Base " <<<"$symbols" || fail "the symbols file lacks $symbol"
done

# Every Qt and libzint library that the packed ELF file $2 loads is a dependency of package $1 by
# the name of the package that holds it. ldd's whole output is read first, so that pipefail never
# sees a SIGPIPE.
expect_library_depends() {
    local loads needed lib path owner
    loads=$(ldd "$2")
    needed=$(objdump -p "$2" | awk '$1 == "NEEDED" {print $2}' | grep -E '^lib(Qt5|zint)') ||
        fail "$2 needs no Qt or libzint library?"
    for lib in $needed; do
        path=$(awk -v lib="$lib" '$1 == lib && $2 == "=>" {print $3}' <<<"$loads")
        owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | awk -F: 'NR == 1 {print $1}')
        [ -n "$owner" ] || fail "no package owns $lib"
        grep -qE "(^|, )$owner( |,|$)" <<<"$(depends "$1")" ||
            fail "$1 Depends lacks $owner (for $lib): $(depends "$1")"
    done
}
expect_library_depends libvarnel1 "$root/$libdir/libvarnel.so.1.0.0"
expect_library_depends varnel-tools "$root/usr/bin/varnel-render"

# The consumer builds against the unpacked -dev files alone and loads the unpacked library.
cmake -S "$src/examples/consumer" -B "$tmp/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$tmp/consumer.log" 2>&1 ||
    { cat "$tmp/consumer.log"; fail "the consumer does not configure"; }
found=$(sed -n 's/^Varnel_DIR:PATH=//p' "$tmp/consumer/CMakeCache.txt")
[ "$found" = "$root/$libdir/cmake/Varnel" ] || fail "the consumer found Varnel in '$found'"
cmake --build "$tmp/consumer" >"$tmp/consumer.log" 2>&1 ||
    { cat "$tmp/consumer.log"; fail "the consumer does not build"; }
loads=$(ldd "$tmp/consumer/consumer")
grep -qF "=> $root/$libdir/libvarnel.so.1 " <<<"$loads" ||
    fail "the consumer does not load the unpacked libvarnel: $loads"
"$tmp/consumer/consumer" "$tmp/card.png"
[ "$(file -b --mime-type "$tmp/card.png")" = image/png ] || fail "the consumer wrote no PNG"

# The packed tool paints the example card.
"$root/usr/bin/varnel-render" --size 120 -o "$tmp/render.png" "$src/examples/card.vcf"
[ "$(file -b --mime-type "$tmp/render.png")" = image/png ] || fail "varnel-render wrote no PNG"

for package in libvarnel1 libvarnel-dev varnel-tools; do
    echo "package: $package $version: Depends: $(depends "$package")"
done
