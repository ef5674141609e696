#!/usr/bin/env bash
# The batch printer as scripts meet it: --version and --help, messages in the user's language,
# an output place that cannot be written refused before anything is drawn, and a PDF whose
# title and subject say what it holds.
set -euo pipefail
bin=${1:?build directory}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL= LC_MESSAGES= LANG=C.UTF-8
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs the printer with the rest of the arguments; sets status, out and err.
run() {
  status=0
  "$bin/kestrin-print" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out"); err=$(cat "$work/err")
}

run --version
[ "$status" -eq 0 ] && [[ "$out" =~ ^kestrin-print\ .*[0-9]+\.[0-9]+ ]] || fail "--version: $status '$out'"
run --help
[ "$status" -eq 0 ] && grep -q -- '--resolution' "$work/out" && grep -q '^Exit status' "$work/out" || fail "--help: $status"
[ -z "$err" ] || fail "--help wrote to standard error"
run
[ "$status" -eq 2 ] && [ -z "$out" ] && grep -q -- '--data' "$work/err" || fail "no arguments: $status"
designer=$("$bin/kestrin" --version) || fail "kestrin --version failed"
[[ "$designer" =~ ^kestrin\  ]] || fail "kestrin --version: '$designer'"

# One language from start to end: Chinese where the locale says so, English elsewhere.
LANG=zh_CN.UTF-8 run --data 'A$' --pdf "$work/x.pdf"
[ "$status" -eq 2 ] && [ "$err" = 'kestrin-print: --data：Code 39 无法编码字元“$”' ] || fail "Chinese message: $status '$err'"
LC_ALL=C LANG=zh_CN.UTF-8 run --data A --variant 7
[ "$err" = 'kestrin-print: --variant: expected a whole number from 0 to 3, got "7"' ] || fail "LC_ALL wins: '$err'"
LANG=zh_CN.UTF-8 run --help
grep -q '^结束状态' "$work/out" || fail "Chinese help"

# A place that cannot be written: one line, status 4, nothing drawn, no file left.
for target in "--pdf $work/missing/x.pdf" "--png $work/missing/x.png --dpi 100" "--pdf $work"; do
  # shellcheck disable=SC2086
  run --data A $target
  [ "$status" -eq 4 ] || fail "$target: status $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$target: expected one line, got: $err"
  grep -q QPainter "$work/err" && fail "$target: painter warnings"
done
LANG=zh_CN.UTF-8 run --data A --pdf "$work/missing/x.pdf"
[ "$err" = "kestrin-print: --pdf：资料夹 $work/missing 不存在" ] || fail "Chinese missing folder: '$err'"

# The PDF says what it holds.
mkdir -p "$work/data"
run --data-dir "$work/data" --data abc-1 --copies 2 --pdf "$work/data.pdf"
[ "$status" -eq 0 ] || fail "printing --data: $err"
info=$(pdfinfo "$work/data.pdf")
grep -q '^Title: *ABC-1$' <<<"$info" || fail "title of --data: $info"
grep -q '^Subject: *Code 39 label ABC-1 (2 printed)$' <<<"$info" || fail "subject of --data: $info"
printf 'ONE\nTWO\n' >"$work/values.txt"
LANG=zh_CN.UTF-8 run --data-dir "$work/data" --data X --values "$work/values.txt" --pdf "$work/values.pdf"
info=$(pdfinfo "$work/values.pdf")
grep -q '^Title: *ONE … TWO$' <<<"$info" || fail "title of --values: $info"
grep -q '^Subject: *Code 39 标签 ONE … TWO（共 2 张）$' <<<"$info" || fail "subject of --values: $info"
# The update at the file's end is read like the rest: the pages are all there.
grep -q '^Pages: *1$' <<<"$info" || fail "pages: $info"

# Standard error carries only the programs' own messages, also where no XDG_RUNTIME_DIR is
# set (a cron job, a print server).
quiet() {
  local program=$1; shift
  status=0
  env -u XDG_RUNTIME_DIR "$bin/$program" "$@" >/dev/null 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] && [ ! -s "$work/err" ] || fail "$program $* without XDG_RUNTIME_DIR: $status '$(cat "$work/err")'"
}
quiet kestrin-print --version
quiet kestrin-print --help
quiet kestrin-print --data-dir "$work/data" --data QUIET --pdf "$work/quiet.pdf"
quiet kestrin-print --data-dir "$work/data" --data QUIET --png "$work/quiet.png" --dpi 50
quiet kestrin --version
quiet kestrin --help
exit $failed
