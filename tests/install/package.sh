#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the Debian packages from debian/ (as make package does, lintian included), checks what
# each holds and depends on, unpacks them into a scratch root and builds and runs
# examples/consumer against each flavour's -dev files there: libvarnel-dev (Qt 5) and
# libvarnel-qt6-dev (Qt 6); loads each flavour's unpacked QML module (qml-module-varnel,
# qml6-module-varnel) into Qt's QML runner.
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

# The Depends field of package $1 as dpkg-deb -I shows it.
depends() { dpkg-deb -I "$(deb "$1")" | sed -n 's/^ Depends: //p'; }
# Fails unless the Depends of package $1 holds the clause $2 exactly.
expect_clause() {
    sed 's/, /\n/g' <<<"$(depends "$1")" | grep -qxF -- "$2" || fail "$1 Depends lacks '$2': $(depends "$1")"
}

# Every Qt and libzint library that the packed ELF file $2 loads is a dependency of package $1 by
# the name of the package that holds it. ldd's whole output is read first, so that pipefail never
# sees a SIGPIPE.
expect_library_depends() {
    local loads needed lib path owner
    loads=$(ldd "$2")
    needed=$(objdump -p "$2" | awk '$1 == "NEEDED" {print $2}' | grep -E '^lib(Qt[0-9]|zint)') ||
        fail "$2 needs no Qt or libzint library?"
    for lib in $needed; do
        path=$(awk -v lib="$lib" '$1 == lib && $2 == "=>" {print $3}' <<<"$loads")
        owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | awk -F: 'NR == 1 {print $1}')
        [ -n "$owner" ] || fail "no package owns $lib"
        grep -qE "(^|, )$owner( |,|$)" <<<"$(depends "$1")" ||
            fail "$1 Depends lacks $owner (for $lib): $(depends "$1")"
    done
}

# All packages unpack into one root, as apt installs them side by side.
root=$tmp/root
packages=()

# The symbols control file of package $1 names every symbol that its library $2 exports, so that a
# dependant gets the version that first had the calls it uses.
expect_symbols() {
    local symbols exports symbol
    symbols=$(dpkg-deb -I "$(deb "$1")" symbols)
    grep -qx "$(basename "${2%.*.*}") $1 #MINVER#" <<<"$symbols" || fail "the symbols file of $1 names another library"
    exports=$(nm -D --defined-only "$2" | awk '$3 ~ /^_Z/ {print $3}')
    [ -n "$exports" ] || fail "$2 exports no C++ symbol"
    for symbol in $exports; do
        grep -qE "^ $symbol@Base " <<<"$symbols" || fail "the symbols file of $1 lacks $symbol"
    done
}

# Checks the packages of one Qt flavour: what each holds and depends on, the symbols files, the
# consumer built against the unpacked -dev files, the packed tool and the packed QML module.
# Usage: check_flavour QT_MAJOR NAME_SUFFIX RUNTIME_PACKAGE CMAKE_PACKAGE QT_DEV_PACKAGE
#        WIDGETS_PACKAGE QML_PACKAGE QML_RUNNER
check_flavour() {
    local major=$1 suffix=$2 runtime=$3 cmake_package=$4 qt_dev=$5 widgets=$6 qml=$7 runner=$8
    local dev=libvarnel$2-dev tools=varnel-tools$2 name=varnel$2 render=varnel-render$2
    local widgets_name=varnelwidgets$2 qml_dir=$libdir/qt$1/qml/Varnel
    local package found loads app=$tmp/consumer-qt$1
    packages+=("$runtime" "$dev" "$tools" "$widgets" "$qml")

    expect_files "$runtime" "./$libdir/lib$name.so.1.0.0" "./$libdir/lib$name.so.1 -> lib$name.so.1.0.0"
    expect_files "$dev" "./$libdir/lib$name.so -> lib$name.so.1" \
        "./usr/include/$name/varnel.h" "./usr/include/$name/varnel_export.h" \
        "./$libdir/cmake/$cmake_package/${cmake_package}Config.cmake" \
        "./$libdir/cmake/$cmake_package/${cmake_package}ConfigVersion.cmake" \
        "./$libdir/cmake/$cmake_package/${cmake_package}Targets.cmake" "./$libdir/pkgconfig/$name.pc"
    expect_files "$tools" "./usr/bin/$render" "./usr/share/man/man1/$render.1.gz"
    expect_files "$widgets" "./$libdir/lib$widgets_name.so.1.0.0" \
        "./$libdir/lib$widgets_name.so.1 -> lib$widgets_name.so.1.0.0"
    expect_files "$dev" "./$libdir/lib$widgets_name.so -> lib$widgets_name.so.1" \
        "./usr/include/$name/varnelbarcodewidget.h" "./usr/include/$name/varnelwidgets_export.h"
    expect_files "$qml" "./$qml_dir/qmldir" "./$qml_dir/libvarnelqmlplugin.so"
    ! grep -q '/include/' <<<"$(dpkg-deb -c "$(deb "$runtime")")" || fail "$runtime holds headers"

    expect_clause "$dev" "$runtime (= $version)"
    expect_clause "$dev" "$qt_dev"
    expect_clause "$dev" "$widgets (= $version)"

    for package in "$runtime" "$dev" "$tools" "$widgets" "$qml"; do
        dpkg-deb -x "$(deb "$package")" "$root"
    done

    expect_symbols "$runtime" "$root/$libdir/lib$name.so.1.0.0"
    expect_symbols "$widgets" "$root/$libdir/lib$widgets_name.so.1.0.0"

    expect_library_depends "$runtime" "$root/$libdir/lib$name.so.1.0.0"
    expect_library_depends "$tools" "$root/usr/bin/$render"
    expect_library_depends "$widgets" "$root/$libdir/lib$widgets_name.so.1.0.0"
    expect_library_depends "$qml" "$root/$qml_dir/libvarnelqmlplugin.so"
    grep -qE "(^|, )$runtime( |,|$)" <<<"$(depends "$widgets")" || fail "$widgets does not depend on $runtime"
    grep -qE "(^|, )$runtime( |,|$)" <<<"$(depends "$qml")" || fail "$qml does not depend on $runtime"

    # The unpacked QML module loads into Qt's own QML runner and makes a valid barcode.
    printf 'import QtQuick 2.15\nimport Varnel 1.0\nBarcode {\n    text: "package"\n    symbology: Barcode.QrCode\n    Component.onCompleted: { console.log(valid ? "valid" : "invalid"); Qt.callLater(Qt.quit) }\n}\n' \
        >"$tmp/package.qml"
    loads=$(QT_QUICK_BACKEND=software LD_LIBRARY_PATH="$root/$libdir" QML2_IMPORT_PATH="$root/$libdir/qt$major/qml" \
        QML_IMPORT_PATH="$root/$libdir/qt$major/qml" timeout 120 "$runner" "$tmp/package.qml" 2>&1) ||
        fail "$runner does not load the unpacked QML module: $loads"
    grep -q "valid" <<<"$loads" && ! grep -q "invalid" <<<"$loads" ||
        fail "the unpacked QML module's barcode is not valid: $loads"

    # The consumer builds against the unpacked -dev files alone and loads the unpacked library and
    # its own Qt.
    cmake -S "$src/examples/consumer" -B "$app" -DCMAKE_PREFIX_PATH="$root/usr" \
        -DCONSUMER_QT_MAJOR="$major" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$app.log" 2>&1 ||
        { cat "$app.log"; fail "the Qt $major consumer does not configure"; }
    found=$(sed -n "s/^${cmake_package}_DIR:PATH=//p" "$app/CMakeCache.txt")
    [ "$found" = "$root/$libdir/cmake/$cmake_package" ] || fail "the Qt $major consumer found $cmake_package in '$found'"
    cmake --build "$app" >"$app.log" 2>&1 || { cat "$app.log"; fail "the Qt $major consumer does not build"; }
    loads=$(ldd "$app/consumer")
    grep -qF "=> $root/$libdir/lib$name.so.1 " <<<"$loads" ||
        fail "the Qt $major consumer does not load the unpacked lib$name: $loads"
    grep -qF "libQt${major}Gui.so" <<<"$loads" || fail "the Qt $major consumer loads no Qt $major"
    "$app/consumer" "$tmp/card-qt$major.png"
    [ "$(file -b --mime-type "$tmp/card-qt$major.png")" = image/png ] || fail "the Qt $major consumer wrote no PNG"

    # The packed tool paints the example card.
    "$root/usr/bin/$render" --size 120 -o "$tmp/render-qt$major.png" "$src/examples/card.vcf"
    [ "$(file -b --mime-type "$tmp/render-qt$major.png")" = image/png ] || fail "$render wrote no PNG"
}

check_flavour 5 "" libvarnel1 Varnel qtbase5-dev libvarnelwidgets1 qml-module-varnel \
    /usr/lib/qt5/bin/qmlscene
check_flavour 6 -qt6 libvarnel-qt6-1 VarnelQt6 qt6-base-dev libvarnelwidgets-qt6-1 \
    qml6-module-varnel /usr/lib/qt6/bin/qml

# dpkg refuses to install two packages that hold the same file.
shared=$(for package in "${packages[@]}"; do
    dpkg-deb -c "$(deb "$package")" | awk '$1 !~ /^d/ {print $6}'
done | sort | uniq -d)
[ -z "$shared" ] || fail "packages hold the same files: $shared"

for package in "${packages[@]}"; do
    echo "package: $package $version: Depends: $(depends "$package")"
done
