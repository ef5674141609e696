"""清单列印 in the management window prints the records the list shows with a stored design:
1000 records, one label each, laid out over as many pages as the batch printer lays the same
records out, the progress shown while it runs. Without a printer the job becomes a PDF in the
user's documents folder, which is what this test reads."""
import glob
import os
import subprocess
import sys
import tempfile
import time
import unicodedata

from desktop import Desktop, check, skip, skip_unless_ready, wait_until
from management_desktop import TITLE, write_records

COUNT = 1000
DESIGN = [
    '"样品","A1","条码","3600","900","0","16777215","1","120 120 480","False False False 0 10","2 0 0 0","",1',
    '"样品","A1","标签","品名 {名称}","2000","560","0","9","Arial","False False False","","",1',
]


def pages(pdf):
    info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith('Pages:')))


def text_of(pdf, page):
    """A page's text as a reader's search finds it: the PDF's fonts map some characters to
    compatibility forms."""
    text = subprocess.run(['pdftotext', '-f', str(page), '-l', str(page), pdf, '-'],
                          capture_output=True, text=True, check=True).stdout
    return unicodedata.normalize('NFKC', text)


def main():
    skip_unless_ready()
    with Desktop() as desk:
        data = tempfile.mkdtemp(prefix='data-', dir=desk.work)
        records = [(f'L{n:04d}', '螺丝', f'品{n:04d}') for n in range(COUNT)]
        write_records(data, records)
        with open(os.path.join(data, '记录资料', '排版记录.zip'), 'wb') as f:
            f.write(''.join(line + '\r\n' for line in DESIGN).encode('gbk'))
        # No printer: the job goes to a PDF in this home's documents folder.
        home = os.path.join(desk.work, 'home')
        os.makedirs(home)
        desk.start_program(os.environ['KESTRIN_PROGRAM'], data,
                           extra_env={'HOME': home, 'XDG_CONFIG_HOME': os.path.join(home, '.config'),
                                      'CUPS_SERVER': os.path.join(desk.work, 'no-cups.sock'), 'PRINTER': ''})
        desk.press('专业版', timeout=20)
        desk.press('条码管理')
        check(desk.wait_window(TITLE, 15), f'no management window: {desk.window_titles()}')
        check(wait_until(lambda: desk.controls(records[-1][0], exact=False), 15), 'the records are not listed')

        desk.press('清单列印')
        check(desk.wait_window('清单列印', 10), f'no list print window: {desk.window_titles()}')
        check(desk.find('A1'), 'the stored design is not offered')
        # The real pointer: the window works through the job inside the click.
        desk.click_control('开始列印')
        shots = []
        for n in range(20):
            shot = os.path.join(desk.work, f'progress-{n}.png')
            desk.screenshot(shot)
            shots.append(shot)
            time.sleep(0.2)
        pdfs = lambda: glob.glob(os.path.join(home, 'Documents', 'Kestrin Vorlana', '*.pdf'))
        check(wait_until(lambda: pdfs() and '提示' in desk.window_titles(), 60),
              f'no PDF was written: {desk.window_titles()}')
        desk.key('Return')  # the message naming the PDF
        pdf = pdfs()[0]

        # The batch printer lays the same records out with the same design and settings.
        oracle = os.path.join(desk.work, 'oracle.pdf')
        subprocess.run([os.environ['KESTRIN_PRINT'], '--data-dir', data, '--format', '样品', 'A1', '--records',
                        '--pdf', oracle], check=True, env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
        check(pages(oracle) == -(-COUNT // 48), f'the batch printer made {pages(oracle)} pages')
        check(pages(pdf) == pages(oracle), f'the list print made {pages(pdf)} pages, not {pages(oracle)}')
        # The list shows the newest record first, and prints in the list's order.
        first = text_of(pdf, 1)
        newest, next_one = (first.find(f'品名 品{n:04d}') for n in (COUNT - 1, COUNT - 2))
        check(0 <= newest < next_one,
              f'the first page does not start with the newest record: {first[:200]!r}')
        check('{名称}' not in first, 'a token was printed as itself')
        check(desk.program_running(), 'the program ended')
        for shot in shots:
            os.replace(shot, os.path.join(os.environ.get('KESTRIN_SHOTS', desk.work), os.path.basename(shot)))
    print('ok')


if __name__ == '__main__':
    sys.exit(main())
