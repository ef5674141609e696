# Sourced by the tests that print through CUPS's own Zebra ZPL driver, as a shop's label printer
# is set up: a private scheduler (its own configuration, spool and socket in $work, never the
# machine's) with the queues Zebra203 and Zebra300, 4 × 5 in stock (w288h360) loaded, and file
# devices capturing what the driver sends in $work/out/<queue>.zpl; add_raw_queue adds a queue
# without a driver, as a shop sets up a printer that takes ZPL directly. Exports CUPS_SERVER.
# The caller defines skip, which is called where the scheduler or the driver is missing.
for tool in cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || skip "$tool missing"
done
[ -x /usr/lib/cups/filter/rastertolabel ] && [ -f /usr/share/cups/drv/sample.drv ] || skip "CUPS's label driver missing"

source "$(dirname "${BASH_SOURCE[0]}")/private_scheduler.sh"

# The scheduler runs as root here: its filters, run as lp, must reach the spool and the
# captured output.
mkdir -p "$work"/{conf/ppd,spool/tmp,cache,state,out,logs,bin/backend}
chmod 777 "$work/out"
# CUPS's own filters, with a backend of ours: the scheduler runs nothing at all for a raw job to a
# file device, so a raw queue's job is captured by a backend instead.
for d in /usr/lib/cups/*; do [ "$(basename "$d")" = backend ] || ln -s "$d" "$work/bin/"; done
cat >"$work/bin/backend/capture" <<'EOF'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
out=${DEVICE_URI#capture:}
if [ -n "$6" ]; then cat "$6" >"$out"; else cat >"$out"; fi
EOF
chmod 755 "$work/bin" "$work/bin/backend" "$work/bin/backend/capture"
[ "$(id -u)" -ne 0 ] || chown -R lp "$work/spool" "$work/cache"
cat >"$work/conf/cupsd.conf" <<EOF
Listen $work/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$work/conf/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $work/conf
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
AccessLog $work/logs/access_log
ErrorLog $work/logs/error_log
PageLog $work/logs/page_log
ServerBin $work/bin
DataDir /usr/share/cups
EOF
export CUPS_SERVER=$work/cups.sock
PATH=$PATH:/usr/sbin
cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" >"$work/logs/cupsd.out" 2>&1 &
cupsd_pid=$!
running() { lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }
wait_for 10 running || skip "a private CUPS scheduler does not start here: $(tail -n 3 "$work/logs/cupsd.out" "$work/logs/error_log" 2>/dev/null | tr '\n' ' ')"

# The queues, both with the 4 × 5 in stock loaded.
for dpi in 203 300; do
  lpadmin -p "Zebra$dpi" -E -v "file://$work/out/Zebra$dpi.zpl" -m drv:///sample.drv/zebra.ppd \
    -o media-default=w288h360 -o "Resolution=${dpi}dpi" 2>"$work/logs/lpadmin.err" ||
    { echo "FAIL: the queue Zebra$dpi was not added: $(cat "$work/logs/lpadmin.err")"; exit 1; }
done

# add_raw_queue NAME: a queue that passes its jobs on untouched into $work/out/NAME.zpl.
add_raw_queue() {
  lpadmin -p "$1" -E -v "capture:$work/out/$1.zpl" 2>"$work/logs/lpadmin.err" ||
    { echo "FAIL: the queue $1 was not added: $(cat "$work/logs/lpadmin.err")"; exit 1; }
}
