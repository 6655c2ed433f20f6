#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Vector pages (--vector: the office's own PDF pages taken into our document)
# against LibreOffice's own export (soffice --convert-to pdf), deck by deck on
# 42474-2.ppt and then every other shared deck, in one run. Per deck: pages,
# both times and their ratio, the share of slidemint's time spent on the
# import (reading the office's pages and writing them), both file sizes and
# their ratio, the export's words found in ours (pdftotext), soft masks
# (pdfimages) and fonts not embedded (pdffonts); then the batch's totals.
# A deck that either side refuses is listed as refused.
#
#   bash bench/convert/vector_pages_vs_soffice.sh [BUILD_DIR] [DECKS_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-release}
decks=${2:-../shared/decks}
slidemint="$build/app/cli/slidemint"
source bench/convert/bench_common.sh
need_built "$slidemint"
need_deck_folder "$decks"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
words() { pdftotext "$1" - 2>/dev/null | tr -s '[:space:][:punct:]' '\n' | { grep -v '^$' || true; } | sort; }
smasks() { pdfimages -list "$1" 2>/dev/null | { grep -c smask || true; }; }
unembedded() { pdffonts "$1" 2>/dev/null | tail -n +3 | awk '$(NF-4) != "yes"' | wc -l; }

list=()
[ -f "$decks/42474-2.ppt" ] && list+=("$decks/42474-2.ppt")
for deck in "$decks"/*.ppt "$decks"/*.pps "$decks"/*.pptx "$decks"/*.odp; do
  [ -f "$deck" ] && [ "$(basename "$deck")" != 42474-2.ppt ] && list+=("$deck")
done

printf '%-34s %5s %8s %8s %6s %7s %9s %9s %6s %7s %9s %8s\n' deck pages soffice ours ratio import \
  "size(lo)" "size(us)" ratio words "smask" unembed
sum_direct=0 sum_ours=0 sum_import=0 sum_theirs_size=0 sum_ours_size=0 sum_words=0 sum_found=0
for deck in "${list[@]}"; do
  name=$(basename "$deck")
  rm -rf "$work/profile" "$work/soffice" "$work/slidemint"
  start=$(now)
  soffice_export "$deck" "$work" || true
  direct=$(calc "$(now) - $start")
  start=$(now)
  TMPDIR="$work" SLIDEMINT_TIMINGS=1 "$slidemint" convert --vector --quality default -o "$work/slidemint" "$deck" \
    >/dev/null 2>"$work/stderr.txt" || true
  ours=$(calc "$(now) - $start")
  theirs_pdf="$work/soffice/${name%.*}.pdf"
  ours_pdf="$work/slidemint/${name%%.*}.pdf"
  if [ ! -f "$theirs_pdf" ] || [ ! -f "$ours_pdf" ]; then
    printf '%-34s refused (soffice: %s, slidemint: %s)\n' "$name" \
      "$([ -f "$theirs_pdf" ] && echo converted || echo refused)" "$([ -f "$ours_pdf" ] && echo converted || echo refused)"
    continue
  fi
  # Import: reading the office's pages (part of "pages") and writing the PDF.
  import=$(sed -n 's/.*of which page import \([0-9.]*\) s, JPEG and PDF write \([0-9.]*\) s.*/\1 \2/p' \
    "$work/stderr.txt" | awk '{ print $1 + $2 }')
  words "$theirs_pdf" >"$work/theirs.txt"
  words "$ours_pdf" >"$work/ours.txt"
  total=$(wc -l <"$work/theirs.txt")
  found=$(comm -12 "$work/theirs.txt" "$work/ours.txt" | wc -l)
  theirs_size=$(stat -c %s "$theirs_pdf")
  ours_size=$(stat -c %s "$ours_pdf")
  printf '%-34s %5s %7.2fs %7.2fs %5.2fx %6.1f%% %9s %9s %5.2fx %6.1f%% %4s/%-4s %8s\n' "$name" \
    "$(pdfinfo "$ours_pdf" | sed -n 's/^Pages: *//p')" "$direct" "$ours" "$(calc "$ours / $direct")" \
    "$(calc "100 * ${import:-0} / $ours")" "$theirs_size" "$ours_size" "$(calc "$ours_size / $theirs_size")" \
    "$(calc "$total ? 100 * $found / $total : 100")" "$(smasks "$theirs_pdf")" "$(smasks "$ours_pdf")" \
    "$(unembedded "$ours_pdf")"
  grep -v '^own work\|^office' "$work/stderr.txt" | sed 's/^/    warning: /' || true
  sum_direct=$(calc "$sum_direct + $direct")
  sum_ours=$(calc "$sum_ours + $ours")
  sum_import=$(calc "$sum_import + ${import:-0}")
  sum_theirs_size=$((sum_theirs_size + theirs_size))
  sum_ours_size=$((sum_ours_size + ours_size))
  sum_words=$((sum_words + total))
  sum_found=$((sum_found + found))
done
printf '%-34s %5s %7.2fs %7.2fs %5.2fx %6.1f%% %9s %9s %5.2fx %6.1f%%\n' "batch (converted decks)" "" \
  "$sum_direct" "$sum_ours" "$(calc "$sum_ours / $sum_direct")" "$(calc "100 * $sum_import / $sum_ours")" \
  "$sum_theirs_size" "$sum_ours_size" "$(calc "$sum_ours_size / ($sum_theirs_size ? $sum_theirs_size : 1)")" \
  "$(calc "$sum_words ? 100 * $sum_found / $sum_words : 100")"
