#!/usr/bin/env bash
# A printer set to take ZPL directly gets the labels through its raw queue, past any driver: a
# private scheduler (its own configuration, spool and socket in a temporary folder, never the
# system's) with a raw queue whose backend captures what it is sent. The captured job must be
# the very ZPL --zpl writes for that printer, moved by its offset; a queue that refuses the job
# fails the run. Needs root (cupsd drops to the lp user); skipped elsewhere.
set -euo pipefail
bin=${1:?build directory}
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root"
[ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null || skip "cups missing"
getent passwd lp >/dev/null || skip "no lp user"

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/private_scheduler.sh"

root=$work/cups
mkdir -p "$root"/{spool,cache,state,log,bin/backend} "$work/out"
chmod 777 "$work/out"
for d in filter daemon; do ln -s "/usr/lib/cups/$d" "$root/bin/$d"; done
cat >"$root/bin/backend/capture" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
out=${DEVICE_URI#capture:}
if [ -n "$6" ]; then cat "$6" >"$out"; else cat >"$out"; fi
BACKEND
chmod 755 "$root/bin" "$root/bin/backend" "$root/bin/backend/capture"
cat >"$root/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
ServerBin $root/bin
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/spool
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
User lp
Group lp
CONF
export CUPS_SERVER=$root/cups.sock
/usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" >/dev/null 2>&1 &
cupsd_pid=$!
wait_for 10 test -S "$CUPS_SERVER" && wait_for 10 sh -c 'lpstat -r 2>/dev/null | grep -qx "scheduler is running"' ||
  skip "the private scheduler does not start"
queue=KestrinZebraRaw
captured=$work/out/job.zpl
lpadmin -p "$queue" -v "capture:$captured" -E 2>/dev/null
export PRINTER=$queue

# 203 dpi, label printer, the queue takes ZPL, offset 1 mm right and 0.5 mm down: 8 and 4 dots.
data=$work/data
mkdir -p "$data/记录资料"
printf '"%s","%s"\r\n' 列印解析度 7.0936 印表装置 1 "ZPL直送_$queue" 1 "印表位移_$queue" "10 5" |
  iconv -f UTF-8 -t CP936 >"$data/记录资料/TOP.reg"
opts=(--data-dir "$data" --data RAW-7 --module 2 --variant 2)
failed=0
"$bin/kestrin-print" "${opts[@]}" 2>/dev/null || { echo "FAIL: printing to the raw queue failed"; failed=1; }
wait_for 30 test -s "$captured" || { echo "FAIL: the queue received nothing"; exit 1; }
"$bin/kestrin-print" "${opts[@]}" --zpl "$work/file.zpl" 2>/dev/null
wait_for 10 cmp -s "$captured" "$work/file.zpl" || { echo "FAIL: the queue did not receive the ZPL untouched"; failed=1; }
grep -q '^\^LH8,4$' "$captured" || { echo "FAIL: the offset is not the label's home:"; grep '^\^LH' "$captured"; failed=1; }

# A queue that refuses jobs: the run says so and fails.
cupsreject "$queue"
if "$bin/kestrin-print" "${opts[@]}" 2>/dev/null; then
  echo "FAIL: a refused raw job was reported as printed"; failed=1
fi
exit $failed
