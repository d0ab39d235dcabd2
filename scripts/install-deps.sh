#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs, on Debian 12, what building and testing varnel needs, and only what is missing.
# Of libzint's development package only its C header zint.h is installed.
set -euo pipefail

packages=(build-essential cmake qtbase5-dev qt6-base-dev libzint2.11 libzxing-dev libzbar-dev
          fonts-liberation2 libbenchmark-dev dpkg-dev)
# The Debian packages (make package, and the test that builds them): debhelper, lintian on the
# result, and file, which dh_strip and dh_shlibdeps need to tell ELF files apart.
packages+=(debhelper file lintian)
# SVG output (Qt's SVG module, for both Qt builds) and pdftoppm, which the print tests rasterise
# PDFs with.
packages+=(libqt5svg5-dev qt6-svg-dev poppler-utils)
# The QML module and the widget library: Qt Quick and Qt Widgets for both Qt builds, the QML
# modules that the tests and examples import (Qt Quick, its window, controls and layouts), and
# qmlscene and qml, which run the example.
packages+=(qtdeclarative5-dev qt6-declarative-dev qml-module-qtquick2 qml-module-qtquick-window2
           qml-module-qtquick-controls2 qml-module-qtquick-templates2 qml-module-qtquick-layouts
           qmlscene
           qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml-workerscript
           qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
           qml-qt6)
# make demo builds the library and varnel-render alone; configuring the build needs Qt Quick too.
[ "${VARNEL_DEMO:-0}" = 1 ] &&
  packages=(build-essential cmake qtbase5-dev qtdeclarative5-dev libqt5svg5-dev libzint2.11
            fonts-liberation2)
# llvm-14 brings the symbolizer that names the frames of a finding's stack.
[ "${VARNEL_FUZZ:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev llvm-14)
[ "${VARNEL_MEMCHECK:-0}" = 1 ] && packages+=(valgrind)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

updated=0
apt_update() {
  if [ "$updated" = 0 ]; then
    "${sudo[@]}" apt-get update -qq
    updated=1
  fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  apt_update
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -f /usr/include/zint.h ]; then
  echo "install-deps: installing zint.h"
  apt_update
  tmp=$(mktemp -d)
  chmod 755 "$tmp"
  trap 'rm -rf "$tmp"' EXIT
  # As root, apt downloads as the user _apt, who must be able to write the folder.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$tmp"; fi
  (cd "$tmp" && apt-get download -qq libzint-dev)
  "${sudo[@]}" dpkg --path-exclude='/usr/include/*' --path-include='/usr/include/zint.h' \
    -i "$tmp"/libzint-dev_*.deb >/dev/null
fi
