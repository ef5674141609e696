#!/usr/bin/env bash
# Prints through CUPS's own Zebra ZPL driver, as a shop's label printer is set up: a private
# scheduler (its own configuration, spool and socket in a temporary folder, never the machine's)
# with a ZPL queue at 203 and at 300 dpi, 4 × 5 in stock loaded, and a file device capturing
# what the driver sends. The ZPL is decoded back into printer dots, and every label must be on
# the stock, every bar and space exactly its width in dots, and read by two scanners.
set -euo pipefail
bin=${1:?build directory}
here=$(cd "$(dirname "$0")" && pwd)
decode="$here/../tools/zpl_decode.py"
skip() { echo "skipped: $*"; exit 77; }
for tool in lp ipptool pdfinfo zbarimg python3 iconv; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || skip "$tool missing"
done

source "$here/../tools/zebra_scheduler.sh"
source "$here/../tools/scanners.sh"

# The stock: 4 × 5 in, w288h360, in the printer's dots.
declare -A stock_dots=([203]="812x1015" [300]="1200x1500")
declare -A resolution=([203]="7.0936" [300]="4.8")

# A data folder whose settings name the label printer and its dot pitch, with an offset for
# the printer when given ("X Y" in tenths of a millimetre).
data_folder() {
  local dir=$1 res=$2 queue=${3:-} offset=${4:-}
  mkdir -p "$dir/记录资料"
  {
    printf '"%s","%s"\r\n' "列印解析度" "$res" "印表装置" "1"
    [ -z "$offset" ] || printf '"%s","%s"\r\n' "印表位移_$queue" "$offset"
  } | iconv -f UTF-8 -t CP936 >"$dir/记录资料/TOP.reg"
}

# The queue has finished its one job and the driver's output is there.
job_done() { [ -s "$1" ] && ! lpstat -o "$2" 2>/dev/null | grep -q .; }

# The media the newest finished job on the queue asked for, as the scheduler tells it.
cat >"$work/media.test" <<'EOF'
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs completed
  ATTR keyword requested-attributes job-id,media
  DISPLAY media
}
EOF
job_media() {
  local socket
  socket=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$CUPS_SERVER")
  ipptool -c "ipp://$socket/printers/$1" "$work/media.test" 2>/dev/null | sed -n 2p
}

# Prints the values on the queue with the given settings; leaves the decoded labels as
# $work/label-N.pgm and says how many there are.
print_and_decode() {
  local queue=$1 dir=$2
  shift 2
  local out="$work/out/$queue.zpl"
  rm -f "$out" "$work"/label-*.pgm
  PRINTER=$queue "$bin/kestrin-print" --data-dir "$dir" --data X --values "$work/values" "$@" 2>"$work/print.err" ||
    { echo "FAIL: kestrin-print on $queue $*: $(cat "$work/print.err")"; return 1; }
  wait_for 60 job_done "$out" "$queue" ||
    { echo "FAIL: $queue produced nothing for $*"; tail -n 5 "$work/logs/error_log" 2>/dev/null; return 1; }
  python3 "$decode" "$out" "$work/label" >"$work/decoded" || { echo "FAIL: undecodable ZPL from $queue"; return 1; }
}

values=(KV-1 KV-22 KV-333)
printf '%s\n' "${values[@]}" >"$work/values"
failed=0
table="$work/table"
for dpi in 203 300; do
  queue="Zebra$dpi"
  res=${resolution[$dpi]}
  data_folder "$work/data$dpi" "$res"
  for module in 1 2 3; do
    for variant in 0 2; do
      opts=(--module "$module" --variant "$variant")
      print_and_decode "$queue" "$work/data$dpi" "${opts[@]}" || { failed=1; continue; }
      media=$(job_media "$queue")
      [ "$media" = "w288h360" ] || { echo "FAIL: $queue module $module variant $variant: the job asked for $media"; failed=1; }
      [ "$(wc -l <"$work/decoded")" -eq ${#values[@]} ] ||
        { echo "FAIL: $queue module $module variant $variant: $(wc -l <"$work/decoded") labels"; failed=1; }
      n=0
      while read -r number size path; do
        value=${values[$((number - 1))]:-}
        [ "$size" = "${stock_dots[$dpi]}" ] || { echo "FAIL: $queue label $number is $size dots, not the stock"; failed=1; }
        exact=yes scanned=yes
        "$bin/tests/check_printed_bars" "$path" --data "$value" "${opts[@]}" --resolution "$res" --printer-kind 1 \
          >/dev/null 2>"$work/check.err" || { exact=no; echo "FAIL: $queue module $module variant $variant $value: $(head -n 3 "$work/check.err")"; failed=1; }
        read_by_both "$path" "$value" || { scanned=no; echo "FAIL: $queue module $module variant $variant: $reads for $value"; failed=1; }
        n=$((n + 1))
        echo "driver $dpi $module $variant $value $exact $scanned" >>"$table"
      done <"$work/decoded"
    done
  done
done

# The printer's offset set in the window moves every label on the stock by whole dots:
# 5 mm to the right is 40 dots at 203 dpi, and the bars stay exact where they now stand.
leftmost() {
  python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
header = data.split(b"\n", 3)
w, h = map(int, header[1].split())
pixels = header[3]
print(min(x for y in range(h) for x in range(w) if pixels[y * w + x] < 128))
EOF
}
print_and_decode Zebra203 "$work/data203" --module 2 --variant 0 && cp "$work/label-1.pgm" "$work/unshifted.pgm"
data_folder "$work/shifted" 7.0936 Zebra203 "50 0"
if print_and_decode Zebra203 "$work/shifted" --module 2 --variant 0; then
  moved=$(($(leftmost "$work/label-1.pgm") - $(leftmost "$work/unshifted.pgm")))
  [ "$moved" -eq 40 ] || { echo "FAIL: the printer offset moved the labels by $moved dots"; failed=1; }
  read_by_both "$work/label-3.pgm" KV-333 || { echo "FAIL: the shifted label: $reads"; failed=1; }
else
  failed=1
fi

# A label larger than the stock (2 × 0.5 in loaded; the label is 1.875 × 0.625 in) is named and
# nothing is sent.
lpadmin -p ZebraSmall -E -v "file://$work/out/ZebraSmall.zpl" -m drv:///sample.drv/zebra.ppd \
  -o media-default=w144h36 2>/dev/null
status=0
PRINTER=ZebraSmall "$bin/kestrin-print" --data-dir "$work/data203" --data KV-9 2>"$work/print.err" || status=$?
[ "$status" -eq 5 ] && grep -q "label 1 (KV-9): does not scan: the label does not fit" "$work/print.err" ||
  { echo "FAIL: a label past the stock went with status $status: $(cat "$work/print.err")"; failed=1; }
sleep 1
[ ! -e "$work/out/ZebraSmall.zpl" ] || { echo "FAIL: a label past the stock was sent"; failed=1; }

# The PDF written for a label printer has pages the label's size, so a plain lp of it prints
# unscaled and reads. Whether its bars stay exact is the queue's affair, not the program's: CUPS
# centres the small page on the stock, at half a dot when the sizes differ by an odd number of
# dots, and the rasteriser then widens every bar by a dot.
"$bin/kestrin-print" --data-dir "$work/data203" --data KV-7 --module 2 --pdf "$work/labels.pdf" 2>/dev/null
size=$(pdfinfo "$work/labels.pdf" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p')
[ "$size" = "135 x 45" ] || { echo "FAIL: the label printer's PDF page is $size pt"; failed=1; }
rm -f "$work/out/Zebra203.zpl"
lp -d Zebra203 "$work/labels.pdf" >/dev/null
if wait_for 60 job_done "$work/out/Zebra203.zpl" Zebra203 && python3 "$decode" "$work/out/Zebra203.zpl" "$work/lp" >"$work/decoded"; then
  read -r _ _ path <"$work/decoded"
  scanned=yes
  read_by_both "$path" KV-7 || { scanned=no; echo "FAIL: lp of the PDF: $reads"; failed=1; }
  echo "lp-pdf 203 2 0 KV-7 - $scanned" >>"$table"
else
  echo "FAIL: lp of the PDF produced nothing"; failed=1
fi

# The negative control: a dot pitch of 7.2 twips on a 203-dpi printer cannot put the bars on
# its dots, and the check must say so.
data_folder "$work/wrong" 7.2
if print_and_decode Zebra203 "$work/wrong" --module 1 --variant 0; then
  inexact=0
  while read -r number _ path; do
    "$bin/tests/check_printed_bars" "$path" --data "${values[$((number - 1))]}" --module 1 --variant 0 \
      --resolution 7.2 --printer-kind 1 >/dev/null 2>&1 || inexact=$((inexact + 1))
  done <"$work/decoded"
  [ "$inexact" -gt 0 ] || { echo "FAIL: 7.2 on a 203-dpi printer passed as exact"; failed=1; }
  echo "control 203 1 0 7.2 inexact:$inexact/3" >>"$table"
else
  failed=1
fi

# --explain says the default printer's dpi, as its queue reports it, and whether 列印解析度
# fits its dot.
while IFS='|' read -r queue dir want; do
  got=$(PRINTER=$queue env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$bin/kestrin-print" --data-dir "$work/$dir" \
    --data KV-1 --explain 2>/dev/null || true)
  grep -qxF "$want" <<<"$got" || { printf 'FAIL: --explain on %s with %s said\n%s\n' "$queue" "$dir" "$got"; failed=1; }
done <<'CASES'
Zebra203|data203|printer 203 dpi: print resolution 7.0936 fits its dots
Zebra300|data300|printer 300 dpi: print resolution 4.8 fits its dots
Zebra203|wrong|print resolution 7.2 does not fit the printer's 203 dpi (7.0936)
Zebra300|data203|print resolution 7.0936 does not fit the printer's 300 dpi (4.8)
CASES

echo "path dpi module variant value exact scanned"
cat "$table" 2>/dev/null || true
exit $failed
