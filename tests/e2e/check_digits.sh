#!/usr/bin/env bash
# Labels with the modulo-43 check character and in Full ASCII, printed by kestrin-print to PDF,
# rasterised, checked module by module and read by zbar. zbar has no check character and no Full ASCII for Code 39: it
# reports the symbol's characters as they are, the check character last, whether it is asked
# to check one or not.
set -euo pipefail
bin=${1:?build directory}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# data|the symbol's characters (check characters worked out by hand)|kestrin-print options
cases=(
  "ABC|ABCX|--check-digit"
  "CODE39|CODE39W|--check-digit"
  "KV-42|KV-427|--show-check-digit"
  "8Z|8Z0|--check-digit"
  "Z1|Z1-|--check-digit"
  "HELLO WORLD|HELLO WORLD.|--check-digit --variant 1"
  "Z3|Z3 |--show-check-digit --variant 2"
  "X6|X6\$|--check-digit --variant 3"
  "Z5|Z5/|--check-digit --module 3"
  "Y7|Y7+|--check-digit"
  "Z7|Z7%|--show-check-digit"
  "abc|+A+B+C|--full-ascii"
  "a\$|+A/D|--full-ascii"
  "abc|+A+B+CR|--full-ascii --check-digit"
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r data want opts <<<"$c"
  # shellcheck disable=SC2086
  "$bin/kestrin-print" --data "$data" $opts --resolution 7.2 --pdf "$work/page.pdf"
  pdftoppm -r 200 -gray "$work/page.pdf" "$work/page"
  pgm=$(ls "$work"/page*.pgm | head -n 1)
  # shellcheck disable=SC2086
  if ! "$bin/tests/check_printed_bars" "$pgm" --data "$data" $opts --resolution 7.2 --pdf x >/dev/null; then
    echo "FAIL modules: '$data' $opts"; failed=1
  fi
  for check in 0 1; do
    got=$(zbarimg -q --raw -Sdisable -Scode39.enable -Scode39.add-check=$check "$pgm" || true)
    if [ "$got" != "$want" ]; then
      echo "FAIL: '$data' $opts (add-check=$check): read '$got', want '$want'"; failed=1
    fi
  done
  rm -f "$work"/page*
done

# Without --full-ascii the signs only Full ASCII encodes are refused, with it they print.
if "$bin/kestrin-print" --data 'a!' --pdf "$work/plain.pdf" 2>/dev/null; then
  echo "FAIL: '!' was accepted without --full-ascii"; failed=1
fi
"$bin/kestrin-print" --data 'a!' --full-ascii --verify --pdf "$work/full.pdf" ||
  { echo "FAIL: a Full ASCII label did not print or did not pass its own check"; failed=1; }
exit $failed
