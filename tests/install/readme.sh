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
    # The system's package lists are the system's: reading them again changes nothing here.
    if [ "$1" = apt-get ] && [ "$2" = update ]; then
        return 0
    fi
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

# Runs a command with its output kept in a log, which is printed when the command fails.
logged() {
    local log=$tmp/step.log
    "$@" >"$log" 2>&1 || { cat "$log" >&2; return 1; }
}

# Runs block NAME in directory DIR with sudo as above.
run_block() {
    local text
    text=$(block "$1")
    [ -n "$text" ] || fail "README has no block '$1'"
    { declare -f sudo; echo 'set -euo pipefail'; echo "$text"; } >"$tmp/$1.sh"
    logged bash -c 'cd "$1" && bash "$2"' run_block "$2" "$tmp/$1.sh" ||
        fail "block '$1' failed (its output above)"
}

# A checkout without anyone's build directories.
mkdir "$tmp/checkout"
for entry in "$src"/* "$src"/.[!.]*; do
    case "$(basename "$entry")" in build* | .git) continue ;; esac
    ln -s "$entry" "$tmp/checkout/"
done

run_block from-source "$tmp/checkout"
[ -f "$DESTDIR_ROOT/usr/local/include/varnel/varnel.h" ] || fail "from-source installed no header"
run_block from-source-qt6 "$tmp/checkout"
[ -f "$DESTDIR_ROOT/usr/local/include/varnel-qt6/varnel.h" ] || fail "from-source-qt6 installed no header"
run_block from-package "$tmp/checkout"
[ -f "$PACKAGE_ROOT/usr/include/varnel/varnel.h" ] || fail "the package holds no header"
# The packages that the block above built.
run_block from-package-qt6 "$tmp/checkout"
[ -f "$PACKAGE_ROOT/usr/include/varnel-qt6/varnel.h" ] || fail "the Qt 6 package holds no header"

# A scratch application from examples/consumer; with CMake lines, a CMake project ending in them.
new_app() {
    local app
    app=$(mktemp -d "$tmp/$1.XXXX")
    cp "$src/examples/consumer/main.cpp" "$app/myapp.cpp"
    if [ -n "${2:-}" ]; then
        {
            echo 'cmake_minimum_required(VERSION 3.19)'
            echo 'project(myapp LANGUAGES CXX)'
            echo 'set(CMAKE_CXX_STANDARD 17)'
            echo 'add_executable(myapp myapp.cpp)'
            echo "$2"
        } >"$app/CMakeLists.txt"
    fi
    echo "$app"
}

# Builds and runs the CMake block NAME against the installation in PREFIX.
use_cmake() {
    local app
    app=$(new_app "$1" "$(block "$1")")
    logged cmake -S "$app" -B "$app/build" -DCMAKE_PREFIX_PATH="$2" ||
        fail "$1 does not configure against $2"
    logged cmake --build "$app/build" || fail "$1 does not build against $2"
    "$app/build/myapp" || fail "the program of $1 fails against $2"
}

# Runs the pkg-config block NAME against the installation in PREFIX, then the program it built.
use_pkg_config() {
    local app libdir pc
    app=$(new_app "$1")
    libdir=$(dirname "$(find "$2" -name "$3")")
    # The files name the prefix they are installed for, not the sandbox they lie in.
    mkdir "$app/pkgconfig"
    for pc in "$libdir"/pkgconfig/*.pc; do
        sed "s|^prefix=.*|prefix=$2|" "$pc" >"$app/pkgconfig/$(basename "$pc")"
    done
    PKG_CONFIG_PATH=$app/pkgconfig run_block "$1" "$app"
    LD_LIBRARY_PATH=$libdir "$app/myapp" || fail "the program of $1 fails against $2"
}

# Both ways of using the library, Qt 5 and Qt 6, against the installation from source and the
# one from the packages.
for prefix in "$DESTDIR_ROOT/usr/local" "$PACKAGE_ROOT/usr"; do
    use_cmake use-cmake "$prefix"
    use_pkg_config use-pkg-config "$prefix" libvarnel.so
    use_cmake use-cmake-qt6 "$prefix"
    use_pkg_config use-pkg-config-qt6 "$prefix" libvarnel-qt6.so
done

# varnel's source inside another project, which finds nothing of Qt itself.
app=$(new_app add-subdirectory "$(block add-subdirectory)")
ln -s "$tmp/checkout" "$app/varnel"
logged cmake -S "$app" -B "$app/build" || fail "add-subdirectory does not configure"
logged cmake --build "$app/build" -j 2 --target myapp || fail "add-subdirectory does not build"
"$app/build/myapp" || fail "the program with varnel as a subdirectory fails"
[ ! -e "$app/build/varnel/tests" ] && [ ! -e "$app/build/varnel/bench" ] ||
    fail "add-subdirectory builds varnel's tests or benchmarks too"
