#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the dependencies, builds Slidemint (Release, in the folder the demo
# uses too) and makes its Debian package; prints the path of the package.
#
# The programs are built with Debian's build flags (dpkg-buildflags, all
# hardening features: fortified functions, stack protector, read-only
# relocations bound at start, position-independent executables); its
# optimisation replaces the Release type's own. DEB_BUILD_OPTIONS and the
# other dpkg-buildflags variables are honoured.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${SLIDEMINT_PACKAGE_BUILD:-build-release}

export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
# The package is stripped: no debugging information is built in the first place.
export DEB_CFLAGS_MAINT_STRIP=${DEB_CFLAGS_MAINT_STRIP:--g}
export DEB_CXXFLAGS_MAINT_STRIP=${DEB_CXXFLAGS_MAINT_STRIP:--g}
flag() { dpkg-buildflags --get "$1"; }
# CMake takes no CPPFLAGS: the preprocessor's flags go with the compilers'.
c_flags="$(flag CPPFLAGS) $(flag CFLAGS)"
cxx_flags="$(flag CPPFLAGS) $(flag CXXFLAGS)"
ld_flags=$(flag LDFLAGS)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$c_flags" -DCMAKE_CXX_FLAGS="$cxx_flags" \
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_EXE_LINKER_FLAGS="$ld_flags" -DCMAKE_SHARED_LINKER_FLAGS="$ld_flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ld_flags" \
  -DSLIDEMINT_BUILD_TESTS=OFF -DSLIDEMINT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/slidemint_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
echo "Package written: $(ls "$PWD/$build"/slidemint_*.deb)"
