#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs every build, test and run-time dependency on Debian 12.
# Safe to run again: apt-get skips what is already installed.
#
#   bash scripts/install-deps.sh            everything: build, tests, run
#   bash scripts/install-deps.sh --service  only what `slidemint serve` needs
#                                           to run (the container image)
set -euo pipefail

packages=(
  # toolchain and test tools
  build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  # PDF engine
  zlib1g-dev libjpeg62-turbo-dev libpng-dev libfreetype-dev libfontconfig-dev nettle-dev
  # reading the office's PDF pages that vector slides are taken from
  libqpdf-dev
  # checkers we did not write
  qpdf poppler-utils mupdf-tools nlohmann-json3-dev netpbm python3-fonttools python3-yaml
  # the conversion service: its HTTP server, and the load balancer its replicas are tested behind
  libcpp-httplib-dev haproxy
  # packaging: the Debian package and the checks of what it installs
  dpkg-dev fakeroot file lintian desktop-file-utils man-db
  # enhanced-metafile record layouts, checks and writers
  libuemf-dev
  # the presentation renderer
  libreoffice-impress libreoffice-dev
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-dejavu-core fonts-noto-cjk
  # Liberation Sans Narrow, the TrueType stand-in for Arial Narrow (liberation2 dropped it)
  fonts-liberation
  # CJK faces with TrueType outlines, which PDF files can embed as subsets: the
  # Japanese one also has the characters beyond the Basic Multilingual Plane
  fonts-wqy-microhei fonts-ipafont-gothic
  # the window
  qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth
  # the window's icon (Qt's SVG plugins), and reading its title under Xvfb in the tests
  libqt6svg6 x11-utils
  # the locale data from which the German locale of the number format test is built
  locales
)

# pdf.js, the browsers' reader, which the tests install from npm into the
# build folder: Debian's node and npm, unless the machine has a node with its
# own npm already (NodeSource's nodejs carries npm and conflicts with Debian's).
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

# What the service's binary loads and starts, without compilers or headers.
service_packages=(
  libnettle8 zlib1g libjpeg62-turbo libpng16-16 libfreetype6 libfontconfig1 libuemf0 libqpdf29
  libcpp-httplib0.11 libstdc++6
  libreoffice-impress
  fonts-liberation fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-dejavu-core fonts-noto-cjk
  fonts-wqy-microhei fonts-ipafont-gothic
)
install_recommends=()
if [ "${1:-}" = "--service" ]; then
  packages=("${service_packages[@]}")
  install_recommends=(--no-install-recommends)
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--service]" >&2
  exit 2
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is installed"
else
  echo "install-deps: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${install_recommends[@]}" "${missing[@]}"
fi

# The number format test switches to a German locale; build it where the
# system has only C and POSIX (a fresh container).
if [ "${1:-}" != "--service" ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
