#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The project's version in CMake and the upstream part of debian/changelog's latest entry agree.
# Usage: debian-version.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
src=$1
cmake_version=$2
debian_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
upstream=${debian_version#*:}
upstream=${upstream%-*}
if [ "$upstream" != "$cmake_version" ]; then
    echo "debian-version: debian/changelog says $debian_version, CMake's project() $cmake_version" >&2
    exit 1
fi
echo "debian-version: $debian_version packs $cmake_version"
