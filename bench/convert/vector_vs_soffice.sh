#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# One deck with vector slides (--vector) against LibreOffice's own PDF export
# of the same deck, in one run: the times and their ratio, the file sizes,
# the share of the export's words that our PDF holds (pdftotext), and where
# our time went: the office (start and open, waiting for the slides' metafiles)
# and our own work (reading and playing the metafiles, fonts, writing).
# Wall times on a busy machine vary: ROUNDS=N runs both N times and keeps
# the best of each.
#
#   [ROUNDS=N] bash bench/convert/vector_vs_soffice.sh [BUILD_DIR] [DECK]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-release}
deck=${2:-${SLIDEMINT_SHARED_DECKS:-../shared/decks}/42474-2.ppt}
slidemint="$build/app/cli/slidemint"
source bench/convert/bench_common.sh
need_built "$slidemint"
need_deck "$deck"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
words() { pdftotext "$1" - | tr -s '[:space:][:punct:]' '\n' | { grep -v '^$' || true; } | sort; }

rounds=${ROUNDS:-1}
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
direct="" ours=""
for ((round = 1; round <= rounds; ++round)); do
  rm -rf "$work/profile" "$work/soffice" "$work/slidemint"
  start=$(now)
  soffice_export "$deck" "$work"
  direct=$(best "$direct" "$(calc "$(now) - $start")")

  start=$(now)
  TMPDIR="$work" SLIDEMINT_TIMINGS=1 "$slidemint" convert --vector --quality default -o "$work/slidemint" "$deck" \
    >/dev/null 2>"$work/warnings.txt" || true
  took=$(calc "$(now) - $start")
  if [ "$(best "$ours" "$took")" = "$took" ]; then cp "$work/warnings.txt" "$work/timings.txt"; fi
  ours=$(best "$ours" "$took")
done

name=$(basename "$deck")
theirs_pdf="$work/soffice/${name%.*}.pdf"
ours_pdf="$work/slidemint/${name%%.*}.pdf"
words "$theirs_pdf" >"$work/theirs.txt"
words "$ours_pdf" >"$work/ours.txt"
total=$(wc -l <"$work/theirs.txt")
found=$(comm -12 "$work/theirs.txt" "$work/ours.txt" | wc -l)
printf 'deck                 %s (%s pages)\n' "$name" "$(pdfinfo "$ours_pdf" | sed -n 's/^Pages: *//p')"
printf 'soffice --convert-to %.2f s, %s bytes\n' "$direct" "$(stat -c %s "$theirs_pdf")"
printf 'slidemint --vector   %.2f s, %s bytes\n' "$ours" "$(stat -c %s "$ours_pdf")"
printf 'ratio                %.2fx\n' "$(calc "$ours / $direct")"
printf 'words found          %s of %s (%.1f%%)\n' "$found" "$total" "$(calc "$total ? 100 * $found / $total : 100")"
printf 'office (slidemint)   %s\n' "$(sed -n 's/^office: //p' "$work/timings.txt")"
printf 'own work             %s\n' "$(sed -n 's/^own work: //p' "$work/timings.txt")"
printf 'slides as pictures   %s\n' "$(grep -c 'placed as a picture' "$work/warnings.txt" || true)"
