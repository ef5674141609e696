#!/usr/bin/env bash
# --explain says on standard output what a stored design's bars will print, and prints nothing.
set -euo pipefail
bin=${1:?build directory}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No printer says its resolution here: whatever the machine's default printer is, it stays out.
export CUPS_SERVER=$work/no-scheduler.sock
data=$work/data
mkdir -p "$data/记录资料"
# Data "0" on a new label's bars (120/120, 480 high, 2 dots, 正规).
printf '%s\r\n' '"样品","A1","条码","3600","900","0","16777215","1","120 120 480","False False False 0 10","2 0 0 0","",1' |
  iconv -f UTF-8 -t CP936 >"$data/记录资料/排版记录.zip"
listing() { find "$work" | sort; }
before=$(listing)

failed=0
# In the user's language: Chinese here, as the window says it.
zh() { env -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8 "$@"; }
got=$(zh "$bin/kestrin-print" --data-dir "$data" --format 样品 A1 --explain 2>/dev/null)
want=$'窄2点0.25 宽6点0.76mm 3:1\u2009·\u200911.9×8.5mm\u2009·\u2009静区8.1/194模组\n左静区 8.1 模组，不足 10 模组'
[ "$got" = "$want" ] || { printf 'FAIL: the design explained as\n%s\n' "$got"; failed=1; }

# The bar options given count, as they would in print; the label printer takes its corner.
got=$(zh "$bin/kestrin-print" --data-dir "$data" --format 样品 A1 --module 1 --printer-kind 1 --x 240 --explain 2>/dev/null)
want=$'窄1点0.13 宽3点0.38mm 3:1\u2009·\u20096.0×8.5mm\u2009·\u2009静区33.0/420模组\n标签印表机上 1 点的线条易糊，建议加粗'
[ "$got" = "$want" ] || { printf 'FAIL: the overridden design explained as\n%s\n' "$got"; failed=1; }

got=$(env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$bin/kestrin-print" --data-dir "$data" --format 样品 A1 --explain 2>/dev/null)
want=$'narrow 2 dots 0.25mm, wide 6 dots 0.76mm, 3:1 · 11.9×8.5mm · quiet zone 8.1/194 modules\nleft quiet zone 8.1 modules, under 10'
[ "$got" = "$want" ] || { printf 'FAIL: the design explained in English as\n%s\n' "$got"; failed=1; }

[ "$(listing)" = "$before" ] || { echo "FAIL: --explain wrote a file"; failed=1; }
exit $failed
