#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How close each page of a deck's vector PDF (slidemint convert --vector)
# comes to the office's own picture of that slide, against the office's own
# PDF export (soffice --convert-to pdf) measured the same way. The reference
# is each slide exported as a bitmap by the office through our renderer
# (slidemint-render-probe); both PDFs are rendered with pdftoppm at the same
# pixel size. Prints PSNR in dB per slide and the slides more than 1 dB below
# the office's export. Annotations (the notes) are not drawn. With
# KEEP=FOLDER the pictures are kept there.
#
#   bash bench/convert/vector_psnr.sh [BUILD_DIR] [DECK]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-release}
deck=${2:-${SLIDEMINT_SHARED_DECKS:-../shared/decks}/SampleShow.ppt}
slidemint="$build/app/cli/slidemint"
probe="$build/app/renderer/tools/slidemint-render-probe"
source bench/convert/bench_common.sh
need_built "$slidemint"
need_built "$probe"
need_deck "$deck"

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
name=$(basename "$deck")

TMPDIR="$work" "$slidemint" convert --vector --quality default -o "$work/vector" "$deck" >/dev/null 2>&1 || true
ours="$work/vector/${name%%.*}.pdf"
soffice_export "$deck" "$work"
theirs="$work/soffice/${name%.*}.pdf"
[ -f "$ours" ] && [ -f "$theirs" ] || { echo "a conversion failed: $ours $theirs" >&2; exit 1; }

# The page's size in pixels: our pages measure their pixels at 96 per inch.
read -r width height < <(pdfinfo "$ours" | awk '/^Page size:/ { printf "%d %d\n", $3 * 96 / 72 + 0.5, $5 * 96 / 72 + 0.5 }')
"$probe" --out "$work/office" --size "$width" "$height" "$deck" >/dev/null
for pdf in vector soffice; do
  file=$ours; [ $pdf = soffice ] && file=$theirs
  pdftoppm -hide-annotations -scale-to-x "$width" -scale-to-y "$height" "$file" "$work/$pdf"
done

python3 - "$work" "$width" "$height" <<'PY'
import glob, math, os, re, subprocess, sys
work, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])

def pixels(path):
    data = subprocess.run(["bmptopnm", path], capture_output=True, check=True).stdout if path.endswith(".bmp") \
        else open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:  # P6 width height maxval, with comments
        match = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, at)
        fields.append(match.group(2)); at = match.end()
    return (int(fields[1]), int(fields[2])), data[at + 1:]

def psnr(a, b):
    (size_a, pa), (size_b, pb) = pixels(a), pixels(b)
    if size_a != size_b: return float("nan")
    error = sum((x - y) ** 2 for x, y in zip(pa, pb)) / len(pa)
    return 99.0 if error == 0 else 10 * math.log10(255 ** 2 / error)

pages = lambda stem: sorted(glob.glob(os.path.join(work, stem + "-*.ppm")))
ours, theirs = pages("vector"), pages("soffice")
print(f"{'slide':>5} {'vector dB':>10} {'soffice dB':>11} {'difference':>11}")
below, total = [], 0
for n, (a, b) in enumerate(zip(ours, theirs), start=1):
    reference = os.path.join(work, "office", f"Slide{n}.bmp")
    if not os.path.exists(reference): continue
    v, s = psnr(a, reference), psnr(b, reference)
    total += 1
    mark = "  <" if v < s - 1 else ""
    if mark: below.append(n)
    print(f"{n:>5} {v:>10.2f} {s:>11.2f} {v - s:>+11.2f}{mark}")
print(f"pages: {len(ours)} vector, {len(theirs)} soffice; {width} x {height} pixels")
print(f"slides more than 1 dB below the office's export: {len(below)} of {total}" +
      (f" ({', '.join(map(str, below))})" if below else ""))
PY
