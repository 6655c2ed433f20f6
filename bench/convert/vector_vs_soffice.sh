#!/usr/bin/env bash
# One deck with vector slides (--vector) against LibreOffice's own PDF export
# of the same deck, in one run: the times and their ratio, the file sizes,
# and the share of the export's words that our PDF holds (pdftotext).
#
#   bash bench/convert/vector_vs_soffice.sh [BUILD_DIR] [DECK]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-release}
deck=${2:-../shared/decks/42474-2.ppt}
slidemint="$build/app/cli/slidemint"
[ -x "$slidemint" ] || { echo "build slidemint first: cmake --build $build --target slidemint" >&2; exit 2; }
[ -f "$deck" ] || { echo "deck not found: $deck" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
words() { pdftotext "$1" - | tr -s '[:space:][:punct:]' '\n' | { grep -v '^$' || true; } | sort; }

start=$(now)
soffice -env:UserInstallation="file://$work/profile" --headless --norestore --nolockcheck \
  --convert-to pdf --outdir "$work/soffice" "$deck" >/dev/null 2>&1
direct=$(calc "$(now) - $start")

start=$(now)
TMPDIR="$work" "$slidemint" convert --vector --quality default -o "$work/slidemint" "$deck" >/dev/null 2>"$work/warnings.txt" || true
ours=$(calc "$(now) - $start")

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
printf 'slides as pictures   %s\n' "$(grep -c 'placed as a picture' "$work/warnings.txt" || true)"
