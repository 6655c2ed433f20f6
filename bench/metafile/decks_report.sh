#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What the metafile route makes of the shared decks, beside the office's own
# PDF export. Per deck: the words of the export's text found in ours (a sign
# the export writes as a private-use code counts as found where ours has a
# real sign), the "?" in ours and in the export, the fonts (embedded, and
# how many distinct subset tags among the subset fonts), the file sizes, and
# the mean PSNR of our pages and of the export's pages against the office's
# own picture of each slide (taken through slidemint-render-probe), on the
# luma as netpbm's pnmpsnr gives it. Skips,
# saying so, when the decks are not there.
#
#   bash bench/metafile/decks_report.sh [BUILD_DIR] [DECKS_FOLDER]
#
# SLIDEMINT names another slidemint binary to measure (an older build, for
# a before-and-after); ROUTE the option of the metafile route (default
# "--vector"); DECKS a space-separated list of deck names to limit the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-release}
decks=${2:-${SLIDEMINT_SHARED_DECKS:-../shared/decks}}
route=${ROUTE:---vector}
slidemint=${SLIDEMINT:-$build/app/cli/slidemint}
probe="$build/app/renderer/tools/slidemint-render-probe"
source bench/convert/bench_common.sh
need_built "$slidemint"
need_built "$probe"
if [ ! -d "$decks" ]; then
  echo "skipped: the shared decks are not in $decks"
  exit 0
fi

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

names=${DECKS:-$(cd "$decks" && ls *.ppt *.pps 2>/dev/null)}
printf '%-32s %9s %6s %9s %9s %8s %8s %8s %8s\n' deck words '?' 'fonts' 'tags' 'ours KB' 'exp KB' 'ours dB' 'exp dB'
for name in $names; do
  deck="$decks/$name"
  stem=${name%.*}
  out="$work/$stem"
  mkdir -p "$out"
  TMPDIR="$out" "$slidemint" convert $route --quality default -o "$out/ours" "$deck" >/dev/null 2>&1 || true
  soffice_export "$deck" "$out"
  ours="$out/ours/${name%%.*}.pdf"
  theirs="$out/soffice/$stem.pdf"
  if [ ! -f "$ours" ] || [ ! -f "$theirs" ]; then
    printf '%-32s not converted (ours: %s, export: %s)\n' "$name" "$([ -f "$ours" ] && echo yes || echo no)" \
      "$([ -f "$theirs" ] && echo yes || echo no)"
    continue
  fi
  pdftotext "$ours" "$out/ours.txt"
  pdftotext "$theirs" "$out/theirs.txt"
  # Our pages measure their pixels at 96 per inch; every picture at that size.
  read -r width height < <(pdfinfo "$ours" | awk '/^Page size:/ { printf "%d %d\n", $3 * 96 / 72 + 0.5, $5 * 96 / 72 + 0.5 }')
  "$probe" --out "$out/office" --size "$width" "$height" "$deck" >/dev/null 2>&1 || true
  for pdf in ours soffice; do
    file=$ours; [ $pdf = soffice ] && file=$theirs
    pdftoppm -hide-annotations -scale-to-x "$width" -scale-to-y "$height" "$file" "$out/$pdf"
  done
  # PSNR of the luma (pnmpsnr) of each page against the office's picture.
  for pdf in ours soffice; do
    : > "$out/$pdf.psnr"
    n=0
    for page in "$out/$pdf"-*.ppm; do
      n=$((n + 1))
      reference="$out/office/Slide$n.bmp"
      [ -f "$reference" ] || continue
      bmptopnm "$reference" > "$out/reference.ppm" 2>/dev/null || continue
      pnmpsnr -machine "$page" "$out/reference.ppm" 2>/dev/null | awk '{ print $1 }' >> "$out/$pdf.psnr" || true
    done
  done
  fonts=$(pdffonts "$ours" | tail -n +3)
  count=$(printf '%s\n' "$fonts" | grep -c . || true)
  embedded=$(printf '%s\n' "$fonts" | awk 'NF { if ($(NF-4) == "yes") n++ } END { print n + 0 }')
  subsets=$(printf '%s\n' "$fonts" | awk '$1 ~ /^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]\+/' | wc -l)
  tags=$(printf '%s\n' "$fonts" | awk '$1 ~ /^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]\+/ { print substr($1, 1, 7) }' | sort -u | wc -l)
  python3 - "$out" "$name" "$count" "$embedded" "$tags" "$subsets" "$(stat -c %s "$ours")" "$(stat -c %s "$theirs")" <<'PY'
import collections, os, sys
out, name, count, embedded, tags, subsets, ours_size, theirs_size = sys.argv[1:9]
read = lambda p: open(p, encoding="utf-8", errors="replace").read()
ours, theirs = read(os.path.join(out, "ours.txt")), read(os.path.join(out, "theirs.txt"))
private = lambda ch: 0xE000 <= ord(ch) <= 0xF8FF
mine = collections.Counter(ours.split())
signs = sum(1 for w in ours.split() for ch in w if ord(ch) > 0x2000 and not private(ch))
found = total = 0
for word in theirs.split():
    plain = "".join(ch for ch in word if not private(ch))
    total += 1
    if not plain:
        if signs > 0: signs -= 1; found += 1
        continue
    if mine[plain] > 0: mine[plain] -= 1; found += 1

def mean(stem):
    values = [float(v) for v in open(os.path.join(out, stem + ".psnr")).read().split()]
    return f"{sum(values) / len(values):.2f}" if values else "-"

q = f"{ours.count('?')}/{theirs.count('?')}"
print(f"{name:<32} {found:>4}/{total:<4} {q:>6} {embedded + '/' + count:>9} {tags + '/' + subsets:>9} "
      f"{int(ours_size) // 1024:>8} {int(theirs_size) // 1024:>8} {mean('ours'):>8} {mean('soffice'):>8}")
PY
done
echo "words: the export's words found in ours; ?: in ours / in the export; fonts: embedded / all;"
echo "tags: distinct subset tags / subset fonts; dB: mean PSNR against the office's picture of each slide"
