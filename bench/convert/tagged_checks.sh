#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Tagged PDF on the shared real-world decks, in the picture route and the
# vector route (--tagged, then --tagged --vector), plain and encrypted
# (aes-256, an owner password only). Per deck and route: whether pdfinfo
# says "Tagged: yes", the messages of pdfinfo -struct-text (none expected),
# qpdf --check of the plain and the encrypted file, the words pdftotext finds
# that no structure element holds, and whether pdf.js's getStructTree gives
# the same roles as poppler. Skips when the decks are not there.
#
#   bash bench/convert/tagged_checks.sh [BUILD_DIR] [DECKS_DIR]
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build=${1:-build-release}
decks=${2:-${SLIDEMINT_SHARED_DECKS:-../shared/decks}}
slidemint="$build/app/cli/slidemint"
pdfjs_module="$(pwd)/$build/pdfjs/node_modules/pdfjs-dist/legacy/build/pdf.mjs"
source bench/convert/bench_common.sh
need_built "$slidemint"
need_deck_folder "$decks"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
words() { tr -s '[:space:][:punct:]' '\n' | { grep -v '^$' || true; } | sort -u; }
# The roles of the tree in order, as poppler prints them and as pdf.js does.
poppler_roles() { pdfinfo -struct "$1" 2>/dev/null | sed -n 's/^ *\([A-Za-z0-9]*\).*/\1/p' | { grep -v -e '^$' -e '^Object$' || true; }; }
pdfjs_roles() {
  { node tests/support/pdfjs/struct_tree.mjs "$pdfjs_module" "$1" 2>/dev/null || true; } |
    sed -n 's/^ *\([A-Za-z0-9]*\).*/\1/p' | { grep -v -e '^page$' -e '^Root$' -e '^content$' -e '^annotation$' || true; }
}

printf '%-36s %-7s %6s %8s %6s %6s %9s %7s\n' deck route tagged messages qpdf crypt untagged pdfjs
failures=0
for deck in "$decks"/*.ppt "$decks"/*.pps "$decks"/*.pptx "$decks"/*.odp; do
  [ -f "$deck" ] || continue
  name=$(basename "$deck")
  for route in pictures vector; do
    flags=(--tagged)
    [ "$route" = vector ] && flags+=(--vector)
    rm -rf "$work/out" "$work/crypt"
    if ! "$slidemint" convert "${flags[@]}" -o "$work/out" "$deck" >/dev/null 2>&1; then
      printf '%-36s %-7s refused\n' "$name" "$route"
      continue
    fi
    "$slidemint" convert "${flags[@]}" --encryption aes-256 --owner-password o -o "$work/crypt" "$deck" \
      >/dev/null 2>&1 || true
    pdf="$work/out/${name%%.*}.pdf"
    crypt="$work/crypt/${name%%.*}.pdf"
    tagged=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Tagged: *//p')
    messages=$(pdfinfo -struct-text "$pdf" 2>&1 >/dev/null | wc -l)
    qpdf --check "$pdf" >/dev/null 2>&1 && check=ok || check=FAIL
    if [ -f "$crypt" ] && qpdf --check "$crypt" >/dev/null 2>&1; then crypted=ok; else crypted=FAIL; fi
    pdftotext "$pdf" - 2>/dev/null | words >"$work/all.txt"
    # poppler prints an element's runs without the blanks between them
    # (table cells, a bullet and its item), so a word counts as tagged when
    # it stands anywhere in the tree's text with its blanks taken out.
    pdfinfo -struct-text "$pdf" 2>/dev/null | sed -n 's/^ *"\(.*\)"$/\1/p' | tr -d '[:space:]' >"$work/tagged.txt"
    untagged=0
    while IFS= read -r word; do
      grep -qF -- "$word" "$work/tagged.txt" || untagged=$((untagged + 1))
    done <"$work/all.txt"
    if [ -f "$pdfjs_module" ] && command -v node >/dev/null; then
      poppler_roles "$pdf" >"$work/poppler.txt"
      pdfjs_roles "$pdf" >"$work/pdfjs.txt"
      # pdf.js lists each page's part of the tree: compare the roles as sets.
      if diff <(sort -u "$work/poppler.txt") <(sort -u "$work/pdfjs.txt") >/dev/null; then js=same; else js=differs; fi
    else
      js=-
    fi
    printf '%-36s %-7s %6s %8s %6s %6s %9s %7s\n' "$name" "$route" "$tagged" "$messages" "$check" "$crypted" \
      "$untagged" "$js"
    if [ "$tagged" != yes ] || [ "$messages" != 0 ] || [ "$check" != ok ] || [ "$crypted" != ok ]; then
      failures=$((failures + 1))
    fi
  done
done
echo "failures: $failures"
