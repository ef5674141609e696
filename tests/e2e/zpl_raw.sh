#!/usr/bin/env bash
# kestrin-print --zpl for label printers on raw queues, at 203 and 300 dpi (列印解析度 1440/dpi in
# the data folder's settings): three values in module widths 1-3 and ratio variants 0 and 2; the
# ZPL decoded back into printer dots, where every bar and space must be its exact width in dots
# and two decoders (zbar and zxing-cpp) must read every label.
set -euo pipefail
bin=${1:?build directory}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
decoder=${ZPL_DECODE:-$source_dir/tests/tools/zpl_decode.py}
[ -f "$decoder" ] || { echo "skipped: no ZPL decoder at $decoder"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$source_dir/tests/tools/scanners.sh"

values=(ZPL-1 AB.42 K9/Z)
printf '%s\n' "${values[@]}" >"$work/values.txt"
failed=0
for dpi in 203 300; do
  resolution=$(awk -v d="$dpi" 'BEGIN { printf "%.4f", 1440 / d }')
  data=$work/data-$dpi
  mkdir -p "$data/记录资料"
  printf '"%s","%s"\r\n' 列印解析度 "$resolution" 印表装置 1 | iconv -f UTF-8 -t CP936 >"$data/记录资料/TOP.reg"
  for module in 1 2 3; do
    for variant in 0 2; do
      what="$dpi dpi module $module variant $variant"
      zpl=$work/labels.zpl
      "$bin/kestrin-print" --data-dir "$data" --data X --values "$work/values.txt" --module "$module" \
        --variant "$variant" --zpl "$zpl" 2>>"$work/stderr"
      mapfile -t labels < <(python3 "$decoder" "$zpl" "$work/label" | awk '{ print $3 }')
      if [ "${#labels[@]}" -ne "${#values[@]}" ]; then
        echo "FAIL $what: ${#labels[@]} labels decoded"; failed=1; continue
      fi
      for i in "${!values[@]}"; do
        value=${values[$i]}
        if ! "$bin/tests/check_printed_bars" "${labels[$i]}" --data "$value" --module "$module" --variant "$variant" \
          --resolution "$resolution" --printer-kind 1 >/dev/null; then
          echo "FAIL bars: $what label '$value'"; failed=1
        fi
        if ! read_by_both "${labels[$i]}" "$value"; then
          echo "FAIL decode: $what label '$value': $reads"; failed=1
        fi
      done
      rm -f "$work"/label-*.pgm
    done
  done
done

# The second reader's own modes, which labels with a check character or Full ASCII pairs need:
# a mod 43 check character is checked and dropped (H is right for AB-12, X is not), and a
# Full ASCII pair reads as the character it stands for. "-": nothing is read.
while read -r data option want; do
  "$bin/kestrin-print" --data-dir "$work/data-203" --data "$data" --zpl "$work/mode.zpl" 2>/dev/null
  python3 "$decoder" "$work/mode.zpl" "$work/mode" >/dev/null
  got=$("$zxing_read" "$option" "$work/mode-1.pgm" || true)
  [ "$got" = "${want#-}" ] || { echo "FAIL zxing_read $option on $data: read '$got', not '${want#-}'"; failed=1; }
done <<'CASES'
AB-12H --check-character AB-12
AB-12X --check-character -
AB-12X --full-ascii AB-12X
+A+B --full-ascii ab
+A+B --check-character -
CASES

# Copies of one label go as one format with a quantity, not as the same graphic again.
"$bin/kestrin-print" --data-dir "$work/data-203" --data COPY-3 --copies 3 --zpl "$work/copies.zpl" 2>/dev/null
formats=$(grep -c '^\^XA' "$work/copies.zpl")
quantity=$(grep -o '\^PQ[0-9]*' "$work/copies.zpl")
[ "$formats" = 1 ] && [ "$quantity" = "^PQ3" ] || { echo "FAIL copies: $formats formats, $quantity"; failed=1; }

# A file that cannot be written is said and the run fails.
if "$bin/kestrin-print" --data-dir "$work/data-203" --data A --zpl "$work/missing/x.zpl" 2>/dev/null; then
  echo "FAIL: an unwritable --zpl file was reported as printed"; failed=1
fi
exit $failed
