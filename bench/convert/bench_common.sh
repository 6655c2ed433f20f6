# SPDX-License-Identifier: GPL-2.0-or-later
# What the conversion benchmarks share; sourced by them, from the
# repository's root.

# Ends the script unless the executable is built.
need_built() {
  [ -x "$1" ] || { echo "build it first: cmake --build $(dirname "$(dirname "$(dirname "$1")")") --target $(basename "$1")" >&2; exit 2; }
}

# Ends the script, saying it skipped, unless the deck is there (the real-world
# decks: ../shared/decks beside the checkout, or SLIDEMINT_SHARED_DECKS).
need_deck() {
  [ -f "$1" ] || { echo "skipped: the deck $1 is not there"; exit 0; }
}

# The same for the folder of the real-world decks.
need_deck_folder() {
  [ -d "$1" ] || { echo "skipped: no shared decks at $1"; exit 0; }
}

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }

# soffice_export DECK WORK: LibreOffice's own PDF export of the deck into
# WORK/soffice, with a fresh profile in WORK/profile as slidemint's office gets.
soffice_export() {
  soffice -env:UserInstallation="file://$2/profile" --headless --norestore --nolockcheck \
    --convert-to pdf --outdir "$2/soffice" "$1" >/dev/null 2>&1
}
