#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package of a built tree with cpack and checks it as a
# user's system would: its control data names the programs' run-time needs,
# it holds the programs, the desktop entry, the icon, the manual pages and the
# completion, and lintian reports no error.
# Usage: debian_package_test.sh BUILD_DIR
set -euo pipefail
build=$1

scratch=$(mktemp -d "${TMPDIR:-/tmp}/slidemint-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# cpack packs a stripped install of the built tree; told to take that tree
# as it is, it builds nothing itself.
cmake --install "$build" --prefix "$scratch/tree" --strip >/dev/null
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" -D CPACK_INSTALL_CMAKE_PROJECTS= \
    -D "CPACK_INSTALLED_DIRECTORIES=$scratch/tree;usr" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
debs=("$scratch"/slidemint_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single slidemint_*.deb in $(ls "$scratch")"
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
echo "$info"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libreoffice-impress fonts-liberation2 fonts-crosextra-carlito libqt6widgets6 libjpeg62-turbo \
    zlib1g libc6; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed: $depends"
done

# Qt's platform plugins start the window, its SVG plugins draw the icon.
for needed in qt6-qpa-plugins libqt6svg6; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed: $depends"
done
maintainer=$(dpkg-deb --field "$deb" Maintainer)
[ "$maintainer" = "Slidemint Developers <packaging@slidemint.org>" ] || fail "Maintainer: $maintainer"
description=$(dpkg-deb --field "$deb" Description)
for format in .ppt .pps .pptx .ppsx .pptm .odp; do
    grep -qF -- "$format," <<<"$description" || grep -qF -- "$format)" <<<"$description" ||
        grep -qF -- "$format " <<<"$description" || fail "the description does not name $format"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/slidemint ./usr/bin/slidemint-gui ./usr/share/applications/slidemint.desktop \
    ./usr/share/icons/hicolor/scalable/apps/slidemint.svg ./usr/share/man/man1/slidemint.1.gz \
    ./usr/share/man/man1/slidemint-gui.1.gz ./usr/share/bash-completion/completions/slidemint \
    ./usr/share/doc/slidemint/copyright ./usr/share/doc/slidemint/changelog.gz \
    ./usr/lib/systemd/system/slidemint.service; do
    grep -qx -- "$file" <<<"$contents" || fail "the package does not hold $file"
done

# The service's unit: valid, sandboxed, and enabled by nothing in the package.
dpkg-deb --extract "$deb" "$scratch/root"
unit=$scratch/root/usr/lib/systemd/system/slidemint.service
for setting in DynamicUser=yes ProtectSystem=strict PrivateTmp=yes NoNewPrivileges=yes StateDirectory=slidemint; do
    grep -qx "$setting" "$unit" || fail "the unit lacks $setting"
done
if command -v systemd-analyze >/dev/null; then
    # Checked as installed: in the package's tree, beside the system's own units.
    cp -rn /lib/systemd/system/. "$scratch/root/usr/lib/systemd/system/"
    systemd-analyze verify --man=no --root="$scratch/root" slidemint.service || fail "systemd-analyze verify"
fi
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qE 'postinst|prerm' && fail "maintainer scripts would enable the unit"
grep -rq slidemint.service "$scratch/root/etc" 2>/dev/null && fail "the package enables the unit"

# lintian keeps its scratch files in TMPDIR: in ours, which goes with the test.
TMPDIR=$scratch lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports an error"
echo "Debian package OK"
