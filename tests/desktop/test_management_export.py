"""资料转出Excel puts the shown records on the clipboard for a spreadsheet. LibreOffice Calc,
reading the HTML the program offers there, keeps every value exactly: no number, date,
percentage, boolean or formula is made of a value that only looks like one."""
import csv
import io
import os
import shutil
import subprocess
import sys

from desktop import Desktop, check, skip, skip_unless_ready, wait_until
from management_desktop import open_management

HEADINGS = ['条码', '种类', '名称', '自订', '自订', '自订', '自订']
RECORDS = [
    ('00123', '1-2-3', '1/2', '12345678901234567890'),
    ('A-7', '50%', 'TRUE', '=1+1'),
    ('X9', '<b>&x', 'a  b', '箱子'),
]


def calc_cells(html, work):
    """The cells LibreOffice Calc makes of an HTML table, read back as text."""
    page = os.path.join(work, 'clipboard.html')
    with open(page, 'wb') as f:
        f.write(html)
    env = dict(os.environ, HOME=work)  # a profile of its own, beside no other office
    subprocess.run(['soffice', '-env:UserInstallation=file://' + os.path.join(work, 'profile'),
                    '--headless', '--infilter=calc_HTML_WebQuery', '--convert-to',
                    'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', work, page],
                   env=env, check=True, timeout=120, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    with open(os.path.join(work, 'clipboard.csv'), encoding='utf-8', newline='') as f:
        return [row for row in csv.reader(f)]


def main():
    skip_unless_ready()
    if shutil.which('soffice') is None:
        skip('LibreOffice (soffice) is not installed')
    with Desktop() as desk:
        open_management(desk, RECORDS)
        # The real pointer: the button's message box runs a loop of its own.
        desk.click_control('资料转出Excel')
        check(wait_until(lambda: 'text/html' in desk.clipboard_targets(), 10),
              f'no HTML on the clipboard: {desk.clipboard_targets()}')
        text = desk.clipboard_get('UTF8_STRING').decode()
        html = desk.clipboard_get('text/html')
        desk.key('Return')  # the message that the copy is done
        rows = [HEADINGS] + [list(r) + [''] * (7 - len(r)) for r in reversed(RECORDS)]
        plain = ''.join('\t'.join(row) + '\r\n' for row in rows)
        check(text == plain, f'the plain text changed: {text!r}')
        cells = calc_cells(html, desk.work)
        expected = rows
        check(cells == expected, f'LibreOffice read {cells}, not {expected}')
        check(desk.program_running(), 'the program ended')
    print('ok')


if __name__ == '__main__':
    sys.exit(main())
