#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the Debian package from the build tree and checks its files and its dependencies.
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack -G DEB --config "$bin/CPackConfig.cmake" -B "$tmp" >/dev/null
debs=("$tmp"/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{ if ($7 == "->") print $6 " -> " $8; else print $6 }')
expect() { grep -qxF -- "$1" <<<"$contents" || fail "missing $1"; }
expect ./usr/lib/libvarnel.so.1.0.0
expect "./usr/lib/libvarnel.so.1 -> libvarnel.so.1.0.0"
expect "./usr/lib/libvarnel.so -> libvarnel.so.1"
expect ./usr/include/varnel/varnel.h
expect ./usr/include/varnel/varnel_export.h
expect ./usr/lib/cmake/Varnel/VarnelConfig.cmake
expect ./usr/lib/cmake/Varnel/VarnelConfigVersion.cmake
expect ./usr/lib/cmake/Varnel/VarnelTargets.cmake
expect ./usr/lib/pkgconfig/varnel.pc
expect ./usr/bin/varnel-render
headers=$(grep -c '^\./usr/include/.*\.h$' <<<"$contents")
[ "$headers" = 3 ] || fail "$headers headers packed, expected the three public ones"

# Every Qt and libzint library that libvarnel loads must be a dependency by its package name.
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "no Depends field"
needed=$(objdump -p "$bin"/src/libvarnel.so.1.0.0 | awk '$1 == "NEEDED" {print $2}' |
    grep -E '^lib(Qt5|zint)')
[ -n "$needed" ] || fail "libvarnel needs no Qt or libzint library?"
for lib in $needed; do
    # Whole outputs are read (no early exit) so that pipefail never sees a SIGPIPE.
    path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && !found {print $NF; found = 1}')
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | awk -F: 'NR == 1 {print $1}')
    [ -n "$owner" ] || fail "no package owns $lib"
    grep -qE "(^|, )$owner( |,|$)" <<<"$depends" || fail "Depends lacks $owner (for $lib): $depends"
done
echo "package: $(basename "$deb"): $depends"
