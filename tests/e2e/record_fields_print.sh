#!/usr/bin/env bash
# A stored design whose text items hold the field tokens {名称} and {自订2}, printed by the batch
# printer for the records file: one label a record, each label's text read from the PDF showing
# that record's name and second user column, and its barcode decoding as that record's value.
set -euo pipefail
bin=${1:?build directory}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data/记录资料" "$data/图形资料"

printf '%s\r\n' \
  '"样品","A1","条码","3600","900","0","16777215","1","120 120 480","False False False 0 10","2 0 0 0","",1' \
  '"样品","A1","标签","品名 {名称}","1800","560","0","9","Arial","False False False","","",1' \
  '"样品","A1","标签","产地 {自订2}","1800","720","0","9","Arial","False False False","","",1' |
  iconv -f UTF-8 -t CP936 >"$data/记录资料/排版记录.zip"
# Barcode, kind, name, user columns 1 to 4, five reserved texts, then the count.
printf '%s\r\n' \
  '"AX-101","螺丝","平头螺丝","","台中","","","","","","","",1' \
  '"BX-202","螺帽","六角螺帽","","高雄","","","","","","","",1' \
  '"CX-303","垫片","弹簧垫片","","台南","","","","","","","",1' |
  iconv -f UTF-8 -t CP936 >"$data/记录资料/条码档.zip"

"$bin/kestrin-print" --data-dir "$data" --format 样品 A1 --records --pdf "$work/out.pdf" 2>"$work/err" ||
  { cat "$work/err"; exit 1; }
pdftoppm -r 200 "$work/out.pdf" "$work/page"
page=$(ls "$work"/page*.ppm)
[ "$(ls "$work"/page*.ppm | wc -l)" -eq 1 ] || { echo "FAIL: expected one page"; exit 1; }

values=(AX-101 BX-202 CX-303)
names=(平头螺丝 六角螺帽 弹簧垫片)
places=(台中 高雄 台南)
failed=0
# The PDF's fonts map some characters to their compatibility forms (the Kangxi radical ⾓ for 角):
# the text is compared as NFKC, as a reader's search would.
nfkc() { python3 -c 'import sys, unicodedata; sys.stdout.write(unicodedata.normalize("NFKC", sys.stdin.read()))'; }
px() { echo $(( ($1 * 10 + 36) / 72 )); }  # twips to pixels at 200 dpi, rounded
pt() { echo $(( $1 / 20 )); }               # twips to points
for i in "${!values[@]}"; do
  # Three labels a row from (300, 300), 3620 apart.
  left=$(( 300 + i * 3620 )); top=300
  # The text items' corner of the label, right of the bars and their readable characters.
  text=$(pdftotext -x "$(pt $((left + 1750)))" -y "$(pt $((top + 500)))" -W "$(pt 1850)" -H "$(pt 400)" "$work/out.pdf" - |
    nfkc | tr -s ' \n\f' ' ')
  want="品名 ${names[$i]} 产地 ${places[$i]} "
  [ "$text" = "$want" ] || { echo "FAIL: label $i reads '$text', not '$want'"; failed=1; }
  convert "$page" -crop "$(px 3600)x$(px 900)+$(px $left)+$(px $top)" +repage "$work/label.png"
  got=$(zbarimg -q --raw -Sdisable -Scode39.enable "$work/label.png" 2>/dev/null || true)
  [ "$got" = "${values[$i]}" ] || { echo "FAIL: label $i at $left,$top decodes as '$got'"; failed=1; }
done

# Values from a text file have no record: the tokens print as themselves.
printf 'ZZ-9\n' >"$work/values.txt"
"$bin/kestrin-print" --data-dir "$data" --format 样品 A1 --values "$work/values.txt" --pdf "$work/plain.pdf"
pdftotext "$work/plain.pdf" - | grep -q '{名称}' || { echo "FAIL: a label without a record does not show its token"; failed=1; }
exit $failed
