#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Retakes docs/main-window.png: the window of a Release build under Xvfb,
# with the project's demo deck in three formats in the list (saved by the
# office at build time), as a user "demo" would see it (a home folder of its
# own on an empty /home in a private mount namespace, so that no path of this
# machine shows).
# Usage: scripts/window-picture.sh [BUILD_DIR]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-release}")
decks=$build/app/demo-deck/formats
picture=$PWD/docs/main-window.png
cmake --build "$build" --target slidemint-gui slidemint_demo_deck_formats
unshare_args=(--mount)
[ "$(id -u)" -eq 0 ] || unshare_args+=(--map-root-user)
unshare "${unshare_args[@]}" bash -euo pipefail -c '
    build=$1 decks=$2 picture=$3
    mount -t tmpfs none /home
    mkdir -p /home/demo/Presentations
    for deck in slidemint-demo.pptx slidemint-demo.odp slidemint-demo.ppt; do cp "$decks/$deck" /home/demo/Presentations/; done
    cd /home/demo
    env -i PATH=/usr/bin:/bin HOME=/home/demo USER=demo LANG=C.UTF-8 TMPDIR=/tmp \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$build/app/gui/slidemint-gui" --screenshot "$picture" \
        Presentations/slidemint-demo.pptx Presentations/slidemint-demo.odp Presentations/slidemint-demo.ppt
' window-picture "$build" "$decks" "$picture"
echo "Picture written: $picture"
