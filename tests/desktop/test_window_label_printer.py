#!/usr/bin/env python3
"""Printing from the window to a label printer as a shop has it, at 203 and at 300 dpi: CUPS's own
Zebra ZPL driver with 4 × 5 in stock loaded, and a raw queue for a printer set to take ZPL
directly, on a private scheduler (tests/tools/zebra_scheduler.sh). For each resolution the
program starts with 列印解析度 1440/dpi; three labels are made on the professional view with the
mouse and given their data and ratio variant in the barcode input; F1 is pressed with the
driver's queue as the default printer, then again with the raw queue. What each queue received
is decoded into dots, and every bar and space must be its exact width in dots and every label
read by two scanners (zbar and zxing-cpp); the driver's job must be on the queue's stock."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from urllib.parse import quote

from desktop import Desktop, check, skip, skip_unless_ready, wait_until
from test_page_kept import TITLE, add_blank_labels, start, to_professional_view

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tools')
RESOLUTIONS = {203: '7.0936', 300: '4.8'}  # 1440 twips an inch / the printer's dots an inch
STOCK = 'w288h360'
LABELS = [('KV-1', 0), ('KV-22', 2), ('KV-333', 0)]  # data and ratio variant
VARIANT_CAPTIONS = ['正规', '减距', '减粗', '双减']
NEW_LABEL_MODULE = 2  # a new label's bars are two dots a module


def driver_queue(dpi):
    return f'Zebra{dpi}'


def raw_queue(dpi):
    return f'ZebraRaw{dpi}'


def start_scheduler():
    """Runs the scheduler set-up, with a raw queue for each resolution, in a shell that stays
    until its stdin closes, then tears it down; returns the shell and the scratch folder."""
    raw_queues = ' '.join(raw_queue(dpi) for dpi in RESOLUTIONS)
    shell = subprocess.Popen(
        ['bash', '-c', 'skip() { echo "skipped: $*"; exit 77; }; source "$1/zebra_scheduler.sh"; '
                       'for q in $2; do add_raw_queue "$q"; done; echo "$work"; read -r _', 'zebra', TOOLS, raw_queues],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    line = shell.stdout.readline().strip()
    if shell.poll() == 77 or line.startswith('skipped:'):
        shell.wait()
        skip(line.removeprefix('skipped: '))
    check(os.path.isdir(line), f'the scheduler did not start: {line}')
    return shell, line


def write_settings(data, dpi):
    """The label-printer kind, the printer's dot pitch and the raw queue's 'takes ZPL', as the
    settings window stores them."""
    folder = os.path.join(data, '记录资料')
    os.makedirs(folder, exist_ok=True)
    rows = [('列印解析度', RESOLUTIONS[dpi]), ('印表装置', '1'), (f'ZPL直送_{raw_queue(dpi)}', '1')]
    with open(os.path.join(folder, 'TOP.reg'), 'wb') as f:
        f.write(''.join(f'"{k}","{v}"\r\n' for k, v in rows).encode('cp936'))


def give_data(d, label, value, variant):
    """Double-clicks the label, which opens its barcode input, types the value there and picks
    the ratio variant."""
    x, y, w, h = d.extents(d.find(label))
    d.click(x + w // 2, y + h // 2, repeat=2)
    # The input takes the keyboard focus as it opens; its box has no name of its own.
    time.sleep(0.8)
    d.type_text(value)
    if variant:
        d.click_control(VARIANT_CAPTIONS[variant])
    d.key('Escape')


def queue_idle(env, queue):
    r = subprocess.run(['lpstat', '-o', queue], env=env, capture_output=True, text=True)
    return r.returncode == 0 and not r.stdout.strip()


def job_media(env, socket, queue):
    """The media the finished job asked for, as the scheduler tells it."""
    test = os.path.join(os.path.dirname(socket), 'media.test')
    with open(test, 'w') as f:
        f.write('{\nOPERATION Get-Jobs\nGROUP operation-attributes-tag\n'
                'ATTR charset attributes-charset utf-8\nATTR naturalLanguage attributes-natural-language en\n'
                'ATTR uri printer-uri $uri\nATTR keyword which-jobs completed\n'
                'ATTR keyword requested-attributes job-id,media\nDISPLAY media\n}\n')
    uri = f'ipp://{quote(socket, safe="")}/printers/{queue}'
    r = subprocess.run(['ipptool', '-c', uri, test], env=env, capture_output=True, text=True)
    lines = r.stdout.splitlines()
    return lines[1].strip() if len(lines) > 1 else r.stdout + r.stderr


def read_by_both(path):
    """What zbar and zxing-cpp each read on the picture."""
    zbar = subprocess.run(['zbarimg', '-q', '--raw', '-Sdisable', '-Scode39.enable', path],
                          capture_output=True, text=True).stdout.strip()
    zxing = subprocess.run([os.environ['KESTRIN_ZXING_READ'], path], capture_output=True, text=True).stdout.strip()
    return zbar, zxing


def check_labels(decoded, what, dpi, failures, table):
    labels = [line.split() for line in decoded.splitlines()]
    if len(labels) != len(LABELS):
        failures.append(f'{what}: {len(labels)} labels printed, not {len(LABELS)}')
    for (number, size, path), (value, variant) in zip(labels, LABELS):
        bars = subprocess.run([os.environ['KESTRIN_CHECK_BARS'], path, '--data', value, '--variant', str(variant),
                               '--resolution', RESOLUTIONS[dpi], '--printer-kind', '1'], capture_output=True, text=True)
        exact = bars.returncode == 0
        if not exact:
            failures.append(f'{what} label {number} ({value}, {size} dots): bars not exact: {bars.stderr.strip()[:300]}')
        reads = read_by_both(path)
        scanned = reads == (value, value)
        if not scanned:
            failures.append(f'{what} label {number}: zbar read {reads[0]!r}, ZXing {reads[1]!r}, not {value!r}')
        table.append(f'{what} {NEW_LABEL_MODULE} {variant} {value} {"yes" if exact else "no"} {"yes" if scanned else "no"}')


def print_with_f1(d, cups, work, queue):
    """Makes the queue the default printer, presses F1 and returns the file its device wrote."""
    subprocess.run(['lpadmin', '-d', queue], env=cups, check=True)
    out = os.path.join(work, 'out', f'{queue}.zpl')
    d.activate(TITLE)
    d.key('F1')
    printed = wait_until(lambda: os.path.exists(out) and os.path.getsize(out) > 0 and queue_idle(cups, queue), 40, 0.25)
    if not printed:
        print(open(d.program_log).read()[-2000:])
    check(printed, f'F1 sent nothing to {queue}')
    return out


def decode(out, prefix):
    decoded = subprocess.run([sys.executable, os.path.join(TOOLS, 'zpl_decode.py'), out, prefix],
                             capture_output=True, text=True)
    check(decoded.returncode == 0, f'the ZPL from {out} does not decode: {decoded.stderr}')
    return decoded.stdout


def print_both_ways(d, program, cups, socket, work, dpi, failures, table):
    """One run of the program at this resolution: the three labels printed through the driver,
    then raw."""
    data = tempfile.mkdtemp(prefix=f'kestrin-window-label-printer-{dpi}-')
    write_settings(data, dpi)
    start(d, program, data)
    to_professional_view(d)
    add_blank_labels(d, len(LABELS))
    for n, (value, variant) in enumerate(LABELS, 1):
        give_data(d, f'条码签{n}', value, variant)
    d.screenshot(os.path.join(d.work, f'labels-{dpi}.png'))
    driver_out = print_with_f1(d, cups, work, driver_queue(dpi))
    raw_out = print_with_f1(d, cups, work, raw_queue(dpi))
    d.wm_close(TITLE)
    check(wait_until(lambda: not d.program_running(), 10), 'the program did not end')
    media = job_media(cups, socket, driver_queue(dpi))
    if media != STOCK:
        failures.append(f'{driver_queue(dpi)}: the job asked for {media!r}, not the stock {STOCK}')
    check_labels(decode(driver_out, os.path.join(work, f'driver-{dpi}')), f'driver {dpi}', dpi, failures, table)
    raw = open(raw_out, 'rb').read()
    if not raw.startswith(b'^XA') or b'^GFA,' not in raw:
        failures.append(f'{raw_queue(dpi)} received no ZPL graphic: {raw[:60]!r}')
    check_labels(decode(raw_out, os.path.join(work, f'raw-{dpi}')), f'raw {dpi}', dpi, failures, table)


def main():
    skip_unless_ready()
    for tool in ('zbarimg', 'ipptool'):
        if shutil.which(tool) is None:
            skip(f'{tool} missing')
    program = os.environ['KESTRIN_PROGRAM']
    tests = os.path.join(os.path.dirname(program), 'tests')
    os.environ.setdefault('KESTRIN_CHECK_BARS', os.path.join(tests, 'check_printed_bars'))
    os.environ.setdefault('KESTRIN_ZXING_READ', os.path.join(tests, 'zxing_read'))
    for tool in ('KESTRIN_CHECK_BARS', 'KESTRIN_ZXING_READ'):
        if not os.access(os.environ[tool], os.X_OK):
            skip(f'{os.environ[tool]} not built')
    scheduler, work = start_scheduler()
    try:
        socket = os.path.join(work, 'cups.sock')
        cups = dict(os.environ, CUPS_SERVER=socket, PATH=os.environ['PATH'] + ':/usr/sbin')
        cups.pop('PRINTER', None)
        failures, table = [], []
        # One desktop for both runs: the accessibility client stays with the first session bus.
        with Desktop() as d:
            d.env.update(CUPS_SERVER=socket)
            d.env.pop('PRINTER', None)
            for dpi in RESOLUTIONS:
                print_both_ways(d, program, cups, socket, work, dpi, failures, table)
        print('path dpi module variant value exact scanned')
        print('\n'.join(table))
        check(not failures, '\n'.join(failures))
    finally:
        scheduler.stdin.close()
        scheduler.wait(timeout=20)
    print('ok')


if __name__ == '__main__':
    sys.exit(main())
