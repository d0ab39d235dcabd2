#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the build into a temporary prefix, checks what landed there, then builds and runs
# examples/consumer against that prefix alone.
set -euo pipefail
bin=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "consumer: $*" >&2; exit 1; }

cmake --install "$bin" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name 'libvarnel.so.*.*.*' -type f)")
[ -n "$libdir" ] || fail "no libvarnel.so.X.Y.Z installed"

# The SONAME chain: the development link names the SONAME, which names the real file.
soname=$(objdump -p "$libdir"/libvarnel.so.*.*.* | awk '$1 == "SONAME" {print $2}')
[ "$soname" = libvarnel.so.1 ] || fail "SONAME is '$soname'"
[ -L "$libdir/libvarnel.so.1" ] && [ -L "$libdir/libvarnel.so" ] || fail "missing SONAME links"
[ "$(readlink "$libdir/libvarnel.so")" = libvarnel.so.1 ] || fail "libvarnel.so points elsewhere"

# The public header and its export header, nothing of the wrapper.
headers=$(cd "$prefix/include" && find . -type f | sort | tr '\n' ' ')
[ "$headers" = "./varnel/varnel.h ./varnel/varnel_export.h " ] || fail "installed headers: $headers"
[ -x "$prefix/bin/varnel-render" ] || fail "no varnel-render"
[ -f "$libdir/pkgconfig/varnel.pc" ] || fail "no varnel.pc"
[ -f "$libdir/cmake/Varnel/VarnelConfig.cmake" ] || fail "no CMake package"

cmake -S "$src/examples/consumer" -B "$tmp/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/build" >/dev/null
# The whole of ldd's output is read first: grep -q would stop early and, under pipefail, ldd's
# SIGPIPE would fail the check now and then.
loaded=$(ldd "$tmp/build/consumer")
grep -qF "=> $libdir/libvarnel.so.1 " <<<"$loaded" ||
    fail "consumer does not load the installed libvarnel"
"$tmp/build/consumer" "$tmp/card.png"
[ -s "$tmp/card.png" ] || fail "no image written"
