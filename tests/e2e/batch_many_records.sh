#!/usr/bin/env bash
# The batch printer on a records file of 200 000 lines, made here: the three records of one kind
# are printed, the one on the last line among them, and the file costs the printer no more
# memory than a small one does plus a fraction of its size.
set -euo pipefail
bin=${1:?build directory}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/small/记录资料" "$work/large/记录资料"

record() { printf '"%s","%s","n","","","","","","","","","",1\r\n' "$1" "$2"; }
{ record X-ONE X; record A-1 K; record X-LAST X; } >"$work/small/记录资料/条码档.zip"
awk 'BEGIN {
  for (i = 0; i < 200000; i++) {
    kind = "K"; value = "V-" i
    if (i == 7) { kind = "X"; value = "X-ONE" }
    if (i == 100000) { kind = "X"; value = "X-TWO" }
    if (i == 199999) { kind = "X"; value = "X-LAST" }
    printf "\"%s\",\"%s\",\"n\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n", value, kind
  }
}' >"$work/large/记录资料/条码档.zip"
size_kb=$(( $(stat -c %s "$work/large/记录资料/条码档.zip") / 1024 ))

# The peak resident memory, in kB, of printing the records of kind X from the data folder.
peak() {
  /usr/bin/time -f %M -o "$work/peak" "$bin/kestrin-print" --data-dir "$work/$1" --data X --records X --pdf "$work/$1.pdf" \
    2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  cat "$work/peak"
}
small=$(peak small)
large=$(peak large)

failed=0
pdfinfo "$work/large.pdf" | grep -q '^Subject: .*X-ONE … X-LAST (3 printed)$' ||
  { echo "FAIL: not the three records of kind X"; pdfinfo "$work/large.pdf"; failed=1; }
# Under AddressSanitizer the peak memory is its quarantine's, not the program's.
case "$(ldd "$bin/kestrin-print")" in
  *libasan*) ;;
  *) [ $(( large - small )) -lt $(( size_kb / 2 )) ] ||
       { echo "FAIL: $large kB for the large file, $small kB for the small one, file $size_kb kB"; failed=1; } ;;
esac
exit $failed
