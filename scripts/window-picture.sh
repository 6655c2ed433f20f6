#!/usr/bin/env bash
# Retakes docs/main-window.png: the window of a Release build under Xvfb,
# with three shared decks in the list, as a user "demo" would see it (a home
# folder of its own on an empty /home in a private mount namespace, so that no
# path of this machine shows).
# Usage: scripts/window-picture.sh [BUILD_DIR]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-release}")
decks=$(realpath "${SLIDEMINT_SHARED_DECKS:-../shared/decks}")
picture=$PWD/docs/main-window.png
cmake --build "$build" --target slidemint-gui
unshare_args=(--mount)
[ "$(id -u)" -eq 0 ] || unshare_args+=(--map-root-user)
unshare "${unshare_args[@]}" bash -euo pipefail -c '
    build=$1 decks=$2 picture=$3
    mount -t tmpfs none /home
    mkdir -p /home/demo/Presentations
    for deck in SampleShow.ppt bullets.ppt WithLinks.ppt; do cp "$decks/$deck" /home/demo/Presentations/; done
    cd /home/demo
    env -i PATH=/usr/bin:/bin HOME=/home/demo USER=demo LANG=C.UTF-8 TMPDIR=/tmp \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$build/app/gui/slidemint-gui" --screenshot "$picture" \
        Presentations/SampleShow.ppt Presentations/bullets.ppt Presentations/WithLinks.ppt
' window-picture "$build" "$decks" "$picture"
echo "Picture written: $picture"
