#!/usr/bin/env bash
# --stock lays the values out on a label sheet of the installed glabels catalogue: Avery L7160
# with 21 values is one A4 page whose 21 barcodes each scan inside the sheet's label at its
# place, their bars starting at the label's bar origin to one printer dot.
set -euo pipefail
bin=${1:?build directory}
catalogue=/usr/share/libglabels-3.0/templates/avery-iso-templates.xml
if [ ! -f "$catalogue" ]; then
  echo "SKIP: glabels-data is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/记录资料"
failed=0

for i in $(seq -w 1 21); do echo "L7160-$i"; done >"$work/values.txt"
# 600 dpi is 2.4 twips a dot: the rendered page has one pixel per printer dot.
"$bin/kestrin-print" --data-dir "$work/data" --data X --values "$work/values.txt" --stock avery l7160 \
  --resolution 2.4 --printer-kind 0 --pdf "$work/sheet.pdf"
pages=$(pdfinfo "$work/sheet.pdf" | awk '/^Pages:/ {print $2}')
size=$(pdfinfo "$work/sheet.pdf" | awk -F': *' '/^Page size:/ {print $2}')
[ "$pages" = 1 ] || { echo "FAIL: $pages pages, not one"; failed=1; }
case "$size" in *"(A4)"*) ;; *) echo "FAIL: the page is $size, not A4"; failed=1 ;; esac
pdftoppm -r 600 -gray "$work/sheet.pdf" "$work/sheet"

# The sheet as the catalogue states it, in points: 3 × 7 labels of 181.4 × 108 from (21.2, 43.9)
# every 187.2 across and 108 down.
python3 - "$work" "$(ls "$work"/sheet*.pgm | head -n 1)" <<'EOF' || failed=1
import subprocess, sys
work, pgm = sys.argv[1], sys.argv[2]
with open(pgm, "rb") as f:
    data = f.read()
parts = data.split(maxsplit=4)
width, height, pixels = int(parts[1]), int(parts[2]), parts[4]
dots = 600 / 72  # printer dots a point
failed = False
offsets = []
for i in range(21):
    row, col = divmod(i, 3)
    left, top = round((21.2 + col * 187.2) * dots), round((43.9 + row * 108.0) * dots)
    w, h = round(181.4 * dots), round(108.0 * dots)
    cell = bytearray()
    ink = []
    for y in range(top, top + h):
        line = pixels[y * width + left:y * width + left + w]
        cell += line
        ink += [(x, y - top) for x in range(w) if line[x] < 128]
    path = f"{work}/cell{i}.pgm"
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (w, h) + bytes(cell))
    got = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Scode39.enable", path],
                         capture_output=True, text=True).stdout.strip()
    want = "L7160-%02d" % (i + 1)
    if got != want:
        print(f"FAIL: label {i + 1} reads '{got}', not {want}")
        failed = True
    if not ink:
        print(f"FAIL: label {i + 1} is blank")
        failed = True
        continue
    offsets.append((min(x for x, _ in ink), min(y for _, y in ink)))
# Every barcode's bars start at the label's bar origin (120, 120 twips: 50 dots) inside the
# sheet's label: the labels are at the template's places, to one printer dot.
for i, (x, y) in enumerate(offsets):
    if abs(x - 50) > 1 or abs(y - 50) > 1:
        print(f"FAIL: label {i + 1}'s bars start at ({x}, {y}) dots inside its place, not (50, 50)")
        failed = True
sys.exit(1 if failed else 0)
EOF

# A sheet that is not there, and one of round labels, are refused with one line and no file.
for sheet in "Avery NOSUCH" "Avery 5193"; do
  # shellcheck disable=SC2086
  if "$bin/kestrin-print" --data-dir "$work/data" --data X --stock $sheet --pdf "$work/refused.pdf" 2>"$work/err"; then
    echo "FAIL: --stock $sheet was accepted"; failed=1
  fi
  [ -e "$work/refused.pdf" ] && { echo "FAIL: a file was written for --stock $sheet"; failed=1; }
  [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: --stock $sheet: expected one line"; cat "$work/err"; failed=1; }
done
grep -q "not supported: round labels" "$work/err" || { echo "FAIL: the round sheet's reason"; cat "$work/err"; failed=1; }

exit $failed
