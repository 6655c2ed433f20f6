#!/usr/bin/env bash
# Installs the dependencies, builds Slidemint (Release, in the folder the demo
# uses too) and makes its Debian package; prints the path of the package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${SLIDEMINT_PACKAGE_BUILD:-build-release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DSLIDEMINT_BUILD_TESTS=OFF -DSLIDEMINT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/slidemint_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
echo "Package written: $(ls "$PWD/$build"/slidemint_*.deb)"
