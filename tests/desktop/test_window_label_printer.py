#!/usr/bin/env python3
"""Printing from the window to a label printer as a shop has it: CUPS's own Zebra ZPL driver at
203 dpi with 4 × 5 in stock loaded, on a private scheduler (tests/tools/zebra_scheduler.sh) that
is the program's default. Three labels made on the professional view with the mouse and given
their data in the barcode input, F1 pressed; the ZPL the driver sends is decoded into dots, and
the job must be on the queue's stock, every bar and space its exact width in dots, and every
label read by a scanner."""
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
QUEUE = 'Zebra203'
RESOLUTION = '7.0936'  # 1440 twips an inch / 203 dots an inch
STOCK = 'w288h360'
VALUES = ['KV-1', 'KV-22', 'KV-333']


def start_scheduler():
    """Runs the scheduler set-up in a shell that stays until its stdin closes, then tears it
    down; returns the shell and the scratch folder."""
    shell = subprocess.Popen(
        ['bash', '-c', 'skip() { echo "skipped: $*"; exit 77; }; source "$1/zebra_scheduler.sh"; '
                       'echo "$work"; read -r _', 'zebra', TOOLS],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    line = shell.stdout.readline().strip()
    if shell.poll() == 77 or line.startswith('skipped:'):
        shell.wait()
        skip(line.removeprefix('skipped: '))
    check(os.path.isdir(line), f'the scheduler did not start: {line}')
    return shell, line


def write_settings(data):
    """The label-printer kind and the printer's dot pitch, as the settings window stores them."""
    folder = os.path.join(data, '记录资料')
    os.makedirs(folder, exist_ok=True)
    rows = [('列印解析度', RESOLUTION), ('印表装置', '1')]
    with open(os.path.join(folder, 'TOP.reg'), 'wb') as f:
        f.write(''.join(f'"{k}","{v}"\r\n' for k, v in rows).encode('cp936'))


def give_data(d, label, value):
    """Double-clicks the label, which opens its barcode input, and types the value there."""
    x, y, w, h = d.extents(d.find(label))
    d.click(x + w // 2, y + h // 2, repeat=2)
    # The input takes the keyboard focus as it opens; its box has no name of its own.
    time.sleep(0.8)
    d.type_text(value)
    d.key('Return')


def queue_idle(env):
    r = subprocess.run(['lpstat', '-o', QUEUE], env=env, capture_output=True, text=True)
    return r.returncode == 0 and not r.stdout.strip()


def job_media(env, socket):
    """The media the finished job asked for, as the scheduler tells it."""
    test = os.path.join(os.path.dirname(socket), 'media.test')
    with open(test, 'w') as f:
        f.write('{\nOPERATION Get-Jobs\nGROUP operation-attributes-tag\n'
                'ATTR charset attributes-charset utf-8\nATTR naturalLanguage attributes-natural-language en\n'
                'ATTR uri printer-uri $uri\nATTR keyword which-jobs completed\n'
                'ATTR keyword requested-attributes job-id,media\nDISPLAY media\n}\n')
    uri = f'ipp://{quote(socket, safe="")}/printers/{QUEUE}'
    r = subprocess.run(['ipptool', '-c', uri, test], env=env, capture_output=True, text=True)
    lines = r.stdout.splitlines()
    return lines[1].strip() if len(lines) > 1 else r.stdout + r.stderr


def check_labels(decoded, failures):
    labels = [line.split() for line in decoded.splitlines()]
    if len(labels) != len(VALUES):
        failures.append(f'{len(labels)} labels printed, not {len(VALUES)}')
    for (number, size, path), value in zip(labels, VALUES):
        bars = subprocess.run([os.environ['KESTRIN_CHECK_BARS'], path, '--data', value, '--resolution', RESOLUTION,
                               '--printer-kind', '1'], capture_output=True, text=True)
        if bars.returncode != 0:
            failures.append(f'label {number} ({value}, {size} dots): bars not exact: {bars.stderr.strip()[:300]}')
        read = subprocess.run(['zbarimg', '-q', '--raw', '-Sdisable', '-Scode39.enable', path],
                              capture_output=True, text=True).stdout.strip()
        if read != value:
            failures.append(f'label {number} read {read!r}, not {value!r}')


def main():
    skip_unless_ready()
    for tool in ('zbarimg', 'ipptool'):
        if shutil.which(tool) is None:
            skip(f'{tool} missing')
    program = os.environ['KESTRIN_PROGRAM']
    os.environ.setdefault('KESTRIN_CHECK_BARS', os.path.join(os.path.dirname(program), 'tests', 'check_printed_bars'))
    if not os.access(os.environ['KESTRIN_CHECK_BARS'], os.X_OK):
        skip('check_printed_bars not built')
    scheduler, work = start_scheduler()
    try:
        socket = os.path.join(work, 'cups.sock')
        cups = dict(os.environ, CUPS_SERVER=socket, PATH=os.environ['PATH'] + ':/usr/sbin')
        subprocess.run(['lpadmin', '-d', QUEUE], env=cups, check=True)
        out = os.path.join(work, 'out', f'{QUEUE}.zpl')
        data = tempfile.mkdtemp(prefix='kestrin-window-label-printer-')
        write_settings(data)
        with Desktop() as d:
            d.env.update(CUPS_SERVER=socket, PRINTER=QUEUE)
            start(d, program, data)
            to_professional_view(d)
            add_blank_labels(d, len(VALUES))
            for n, value in enumerate(VALUES, 1):
                give_data(d, f'条码签{n}', value)
            d.screenshot(os.path.join(d.work, 'labels.png'))
            d.activate(TITLE)
            d.key('F1')
            printed = wait_until(lambda: os.path.exists(out) and os.path.getsize(out) > 0 and queue_idle(cups), 40, 0.25)
            if not printed:
                print(open(d.program_log).read()[-2000:])
            check(printed, 'F1 sent nothing to the label printer')
            d.wm_close(TITLE)
            wait_until(lambda: not d.program_running(), 10)
        failures = []
        media = job_media(cups, socket)
        if media != STOCK:
            failures.append(f'the job asked for {media!r}, not the stock {STOCK}')
        decoded = subprocess.run([sys.executable, os.path.join(TOOLS, 'zpl_decode.py'), out, os.path.join(work, 'label')],
                                 capture_output=True, text=True)
        check(decoded.returncode == 0, f'the ZPL does not decode: {decoded.stderr}')
        check_labels(decoded.stdout, failures)
        check(not failures, '\n'.join(failures))
        print(f'media {media}')
        print(decoded.stdout, end='')
    finally:
        scheduler.stdin.close()
        scheduler.wait(timeout=20)
    print('ok')


if __name__ == '__main__':
    sys.exit(main())
