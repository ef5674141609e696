#!/usr/bin/env bash
# Data folders beside the program that the user cannot write are still the user's data: the
# batch printer, started from such a folder without --data-dir, prints the design stored there
# and does not turn to an empty folder of its own. The folder is made read-only by a read-only
# mount in a namespace of our own, which stops even the superuser the tests run as.
set -euo pipefail
bin=${1:?build directory}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unshare -rm true 2>/dev/null || { echo "no user and mount namespaces here"; exit 77; }

program=$work/program
mkdir -p "$program/记录资料" "$program/图形资料" "$work/home"
cp "$bin/kestrin-print" "$program/"
printf '%s\r\n' \
  '"样品","A1","条码","3600","900","0","16777215","1","120 120 480","False False False 0 10","2 0 0 0","",1' |
  iconv -f UTF-8 -t CP936 >"$program/记录资料/排版记录.zip"
echo ONE-1 >"$work/values.txt"

status=0
XDG_DATA_HOME=$work/home HOME=$work/home unshare -rm sh -c '
  mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 77
  touch "$1/记录资料/probe" 2>/dev/null && { echo "the mount did not stop writes"; exit 77; }
  "$1/kestrin-print" --format 样品 A1 --values "$2/values.txt" --pdf "$2/out.pdf"
' sh "$program" "$work" 2>"$work/err" || status=$?
[ "$status" -eq 77 ] && { cat "$work/err"; exit 77; }
[ "$status" -eq 0 ] || { cat "$work/err"; echo "FAIL: the design beside the program was not printed (status $status)"; exit 1; }
[ -s "$work/out.pdf" ] || { echo "FAIL: no PDF"; exit 1; }
[ -z "$(find "$work/home" -name 记录资料)" ] || { echo "FAIL: an empty data folder was made in the user's folder"; exit 1; }
exit 0
