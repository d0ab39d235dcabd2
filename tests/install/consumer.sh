#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs one or more build trees (a Qt 5 and a Qt 6 build, say) into one temporary prefix,
# checks that they share no file and what each put there, then builds examples/consumer against
# each from that prefix alone, runs it headless and scans the QR code it painted.
# Usage: consumer.sh SOURCE SCANNER BUILD...
set -euo pipefail
src=$1
scan=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "consumer: $*" >&2; exit 1; }

# The value of a cache entry of build tree $1.
cache() { awk -F= -v key="$2" '$1 ~ "^" key ":" {print $2}' "$1/CMakeCache.txt"; }

for bin in "$@"; do
    [ -f "$bin/CMakeCache.txt" ] || fail "no build tree at $bin"
    cmake --install "$bin" --prefix "$prefix" >/dev/null
    sort "$bin/install_manifest.txt" >"$tmp/manifest.$(cache "$bin" VARNEL_QT_MAJOR)"
done
shared=$(sort "$tmp"/manifest.* | uniq -d)
[ -z "$shared" ] || fail "builds install the same files: $shared"

# The public headers of src/export (Qt's _p.h names the library's private ones) and the export
# headers of libvarnel and the widget library, nothing of the wrapper.
expected_headers=$( (cd "$src/src/export" && ls ./*.h | grep -v '_p\.h$'
    echo ./varnel_export.h; echo ./varnelwidgets_export.h) |
    sort | tr '\n' ' ')

for bin in "$@"; do
    major=$(cache "$bin" VARNEL_QT_MAJOR)
    if [ "$major" = 5 ]; then suffix= package=Varnel; else suffix=-qt$major package=VarnelQt$major; fi
    name=varnel$suffix
    libdir=$(dirname "$(find "$prefix" -name "lib$name.so.*.*.*" -type f)")
    [ "$libdir" != . ] || fail "no lib$name.so.X.Y.Z installed"

    # The SONAME chain: the development link names the SONAME, which names the real file.
    soname=$(objdump -p "$libdir"/lib$name.so.*.*.* | awk '$1 == "SONAME" {print $2}')
    [ "$soname" = "lib$name.so.1" ] || fail "SONAME of lib$name is '$soname'"
    [ -L "$libdir/lib$name.so.1" ] && [ -L "$libdir/lib$name.so" ] || fail "missing SONAME links"
    [ "$(readlink "$libdir/lib$name.so")" = "lib$name.so.1" ] || fail "lib$name.so points elsewhere"

    headers=$(cd "$prefix/include/$name" && find . -type f | sort | tr '\n' ' ')
    [ "$headers" = "$expected_headers" ] || fail "installed in include/$name: $headers"
    [ -x "$prefix/bin/varnel-render$suffix" ] || fail "no varnel-render$suffix"
    [ -f "$libdir/pkgconfig/$name.pc" ] || fail "no $name.pc"
    [ -f "$libdir/cmake/$package/${package}Config.cmake" ] || fail "no CMake package $package"
    [ -f "$libdir/libvarnelwidgets$suffix.so.1" ] || fail "no libvarnelwidgets$suffix.so.1"
    # The QML module, in the Qt QML import path under the prefix.
    qmldir=$(find "$prefix" -path "*/qt$major/qml/Varnel/qmldir")
    [ -n "$qmldir" ] && [ -f "$(dirname "$qmldir")/libvarnelqmlplugin.so" ] ||
        fail "no QML module Varnel in a qt$major/qml folder"

    app=$tmp/consumer-qt$major
    cmake -S "$src/examples/consumer" -B "$app" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCONSUMER_QT_MAJOR="$major" >/dev/null
    cmake --build "$app" >/dev/null
    # The whole of ldd's output is read first: grep -q would stop early and, under pipefail,
    # ldd's SIGPIPE would fail the check now and then.
    loaded=$(ldd "$app/consumer")
    grep -qF "=> $libdir/lib$name.so.1 " <<<"$loaded" ||
        fail "the Qt $major consumer does not load the installed lib$name"
    grep -qF "libQt${major}Gui.so" <<<"$loaded" || fail "the Qt $major consumer loads no Qt $major"
    others=$(grep -oE 'libQt[0-9]+' <<<"$loaded" | sort -u | grep -vx "libQt$major" || true)
    [ -z "$others" ] || fail "the Qt $major consumer also loads $others"

    "$app/consumer" "$tmp/card-qt$major.png" "$src/examples/card.vcf" >/dev/null
    read_back=$("$scan" "$tmp/card-qt$major.png") || fail "the Qt $major consumer's QR code does not scan"
    [ "$read_back" = "$(cat "$src/examples/card.vcf")" ] ||
        fail "the Qt $major consumer's QR code reads '$read_back'"
done
