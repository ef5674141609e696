#!/usr/bin/env bash
# kestrin-print --verify: labels that read back print as before; a label that would not scan is
# named on standard error, one line, nothing is written, and the exit status is 5.
set -euo pipefail
bin=${1:?build directory}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt complains on standard error without a runtime folder; only our own lines are wanted there.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failed=0

# Scans: prints as without --verify.
"$bin/kestrin-print" --data-dir "$work" --data KV-12 --verify --pdf "$work/ok.pdf" 2>"$work/err" || {
  echo "FAIL: a label that scans was refused"; cat "$work/err"; failed=1; }
[ -s "$work/ok.pdf" ] || { echo "FAIL: no PDF for a label that scans"; failed=1; }
[ -s "$work/err" ] && { echo "FAIL: something said for a label that scans"; cat "$work/err"; failed=1; }

# Bars moved past the label's right edge (3600 twips wide), one value of three.
printf 'A1\nB2\nC3\n' >"$work/values"
status=0
"$bin/kestrin-print" --data-dir "$work" --data X --values "$work/values" --x 2880 --verify \
  --pdf "$work/bad.pdf" 2>"$work/err" || status=$?
[ "$status" -eq 5 ] || { echo "FAIL: exit status $status, not 5"; failed=1; }
[ -e "$work/bad.pdf" ] && { echo "FAIL: a file was written although labels would not scan"; failed=1; }
expected="label 1 (A1): does not scan: the bars run past the label's edge
label 2 (B2): does not scan: the bars run past the label's edge
label 3 (C3): does not scan: the bars run past the label's edge"
[ "$(cat "$work/err")" = "$expected" ] || { echo "FAIL: standard error was:"; cat "$work/err"; failed=1; }

# Without --verify nothing changes: the same job prints.
"$bin/kestrin-print" --data-dir "$work" --data X --values "$work/values" --x 2880 --pdf "$work/bad.pdf" 2>/dev/null || {
  echo "FAIL: without --verify the job was refused"; failed=1; }
[ -s "$work/bad.pdf" ] || { echo "FAIL: without --verify nothing was written"; failed=1; }

exit $failed
