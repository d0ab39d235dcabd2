#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the Debian packages from debian/ with dpkg-buildpackage and checks them with lintian.
# Usage: scripts/build-packages.sh OUT
# dpkg-buildpackage writes its results into the parent of the tree it builds, so it builds a copy
# of the checkout in OUT/deb-src/varnel-VERSION/: nothing lands beside the checkout, whose parent
# may not even be writable. The .deb files end up in OUT/debian-packages/.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: build-packages.sh OUT}" && cd "$1" && pwd)
fail() { echo "build-packages: $*" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
stage=$out/deb-src
tree=$stage/varnel-${version%-*}
rm -rf "$stage" "$out/debian-packages"
mkdir -p "$tree" "$out/debian-packages"

# The checkout without git's data, anyone's build trees or OUT itself; links are followed, so a
# checkout made of links copies as well.
for entry in "$src"/* "$src"/.[!.]*; do
    [ -e "$entry" ] || continue
    case "$(basename "$entry")" in build* | obj-* | .git) continue ;; esac
    case "$out/" in "$entry"/*) continue ;; esac
    cp -RL "$entry" "$tree/"
done

log=$stage/dpkg-buildpackage.log
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b) \
    >"$log" 2>&1 || { cat "$log" >&2; fail "dpkg-buildpackage failed (log above, also in $log)"; }
# The debug symbols stay in $stage.
find "$stage" -maxdepth 1 -name "*.deb" ! -name "*-dbgsym_*" -exec cp -t "$out/debian-packages" {} +

# No error and no warning; the informational tags are listed.
lintian --fail-on error,warning --display-info "$out"/debian-packages/*.deb ||
    fail "lintian reports errors or warnings"
echo "build-packages: lintian reports no error and no warning; the packages are in $out/debian-packages:"
ls -1 "$out"/debian-packages/*.deb
