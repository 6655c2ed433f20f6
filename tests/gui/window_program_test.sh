#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window program as a user starts it: --help and --version print and
# exit 0 without a display; under Xvfb the window's title names the program
# and its version once, it has the application icon, and the window manager
# is told it may be resized (a minimum size and no maximum).
# Usage: window_program_test.sh SLIDEMINT_GUI VERSION
set -euo pipefail
gui=$1
version=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out=$("${no_display[@]}" "$gui" --version) || fail "--version exits $?"
[ "$out" = "Slidemint $version" ] || fail "--version prints: $out"
out=$("${no_display[@]}" "$gui" --help) || fail "--help exits $?"
grep -q -- '--screenshot' <<<"$out" && grep -q -- '--version' <<<"$out" || fail "--help prints: $out"
out=$("${no_display[@]}" "$gui" -h deck.ppt) || fail "-h with a file exits $?"
grep -q '^Usage:' <<<"$out" || fail "-h prints: $out"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/slidemint-window-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" && mkdir -m 700 "$scratch/runtime"

# Inside Xvfb: start the window, find it by its class, read what it told the
# window manager, close it.
cat >"$scratch/inside.sh" <<'EOF'
set -euo pipefail
gui=$1
"$gui" & pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
window=
for _ in $(seq 600); do
    # The top-level window: the one of the program's window class.
    window=$(xwininfo -root -tree | awk '/: \("slidemint-gui" "Slidemint"\)/ {print $1; exit}')
    [ -n "$window" ] && break
    kill -0 $pid 2>/dev/null || exit 3
    sleep 0.1
done
[ -n "$window" ] || exit 4
xprop -id "$window" _NET_WM_NAME WM_NORMAL_HINTS
xprop -id "$window" -len 8 _NET_WM_ICON | head -1
EOF
props=$(HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$scratch/inside.sh" "$gui") ||
    fail "the window did not show under Xvfb ($?)"
echo "$props"
grep -qx "_NET_WM_NAME(UTF8_STRING) = \"Slidemint $version\"" <<<"$props" ||
    fail "the title is not \"Slidemint $version\""
grep -q 'program specified minimum size: [0-9]* by [0-9]*' <<<"$props" || fail "no minimum size"
! grep -q 'program specified maximum size' <<<"$props" || fail "the window has a maximum size"
grep -qa '^_NET_WM_ICON(CARDINAL) = ' <<<"$props" || fail "the window has no icon"
echo "window program OK"
