#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs the README's install and use blocks exactly as written, in a scratch copy of the source
# tree. Only root's part is sandboxed: "sudo cmake --install" installs under a DESTDIR, and
# "sudo apt install X.deb ..." checks that X's dependencies are installed or among the packages
# given, and unpacks it into a root of its own.
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "readme: $*" >&2; exit 1; }

# The fenced block that follows the line "<!-- readme-block: NAME -->".
block() {
    awk -v marker="<!-- readme-block: $1 -->" '
        $0 == marker { armed = 1; next }
        armed && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$src/README.md"
}

export DESTDIR_ROOT=$tmp/root PACKAGE_ROOT=$tmp/package
sudo() {
    if [ "$1" = apt ] && [ "$2" = install ]; then
        shift 2
        local deb clause name satisfied given=""
        for deb in "$@"; do
            [ -f "$deb" ] || { echo "no package file $deb" >&2; return 1; }
            given+="$(dpkg-deb -f "$deb" Package) (= $(dpkg-deb -f "$deb" Version))"$'\n'
        done
        for deb in "$@"; do
            while IFS= read -r clause; do
                satisfied=0
                for name in $(tr '|' '\n' <<<"$clause" | awk '{print $1}'); do
                    dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null |
                        grep -q 'install ok installed' && satisfied=1
                done
                # A package of the same command, by name or by name and exact version.
                awk -v name="${clause%% *}" '$1 == name {found = 1} END {exit !found}' <<<"$given" &&
                    { [[ $clause != *"(="* ]] || grep -qxF -- "$clause" <<<"$given"; } && satisfied=1
                [ "$satisfied" = 1 ] || { echo "unmet dependency: $clause" >&2; return 1; }
            done < <(dpkg-deb -f "$deb" Depends | sed 's/, /\n/g')
            dpkg-deb -x "$deb" "$PACKAGE_ROOT"
        done
    else
        DESTDIR=$DESTDIR_ROOT "$@"
    fi
}

# Runs block NAME in directory DIR with sudo as above.
run_block() {
    local text
    text=$(block "$1")
    [ -n "$text" ] || fail "README has no block '$1'"
    { declare -f sudo; echo 'set -euo pipefail'; echo "$text"; } >"$tmp/$1.sh"
    (cd "$2" && bash "$tmp/$1.sh") || fail "block '$1' failed"
}

# A checkout without anyone's build directories.
mkdir "$tmp/checkout"
for entry in "$src"/* "$src"/.[!.]*; do
    case "$(basename "$entry")" in build* | .git) continue ;; esac
    ln -s "$entry" "$tmp/checkout/"
done

run_block from-source "$tmp/checkout" >"$tmp/from-source.log" 2>&1 ||
    { cat "$tmp/from-source.log"; exit 1; }
[ -f "$DESTDIR_ROOT/usr/local/include/varnel/varnel.h" ] || fail "from-source installed no header"
run_block from-package "$tmp/checkout" >"$tmp/from-package.log" 2>&1 ||
    { cat "$tmp/from-package.log"; exit 1; }
[ -f "$PACKAGE_ROOT/usr/include/varnel/varnel.h" ] || fail "the package holds no header"

# Both ways of using the library, against both installations.
for prefix in "$DESTDIR_ROOT/usr/local" "$PACKAGE_ROOT/usr"; do
    libdir=$(dirname "$(find "$prefix" -name libvarnel.so)")
    app=$(mktemp -d "$tmp/cmake.XXXX")
    cp "$src/examples/consumer/main.cpp" "$app/myapp.cpp"
    {
        echo 'cmake_minimum_required(VERSION 3.16)'
        echo 'project(myapp LANGUAGES CXX)'
        echo 'set(CMAKE_CXX_STANDARD 17)'
        echo 'add_executable(myapp myapp.cpp)'
        block use-cmake
    } >"$app/CMakeLists.txt"
    cmake -S "$app" -B "$app/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null ||
        fail "use-cmake does not configure against $prefix"
    cmake --build "$app/build" >/dev/null || fail "use-cmake does not build against $prefix"
    "$app/build/myapp" || fail "the CMake-built program fails against $prefix"

    app=$(mktemp -d "$tmp/pkgconfig.XXXX")
    cp "$src/examples/consumer/main.cpp" "$app/myapp.cpp"
    PKG_CONFIG_PATH=$libdir/pkgconfig run_block use-pkg-config "$app"
    LD_LIBRARY_PATH=$libdir "$app/myapp" || fail "the pkg-config-built program fails against $prefix"
done
