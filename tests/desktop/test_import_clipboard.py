"""Rows from the real clipboard into the import window, as a user brings them: 记忆汇入 of a
range whose value holds a line break (as plain text, quoted as spreadsheets write it, and in
LibreOffice's own flavour), the export's heading with its four "自订" columns, headings far to
the right of a wide sheet, and the right-button 贴上 of a seven-column range. The grid is read
back by its accessible cells, the seven columns by saving and reading 条码档.zip."""
import os
import tempfile
import time

from desktop import Desktop, check, skip_unless_ready, wait_until

IMPORT = '多笔条码汇入-功能'
CHANGES = '修改提示'
PASTE = '贴上 复制的文字资料到目前的表格位置'
SHOTS = os.environ.get('KESTRIN_SHOTS')


def cell_text(d, row, column):
    return d.find('新增载入区').queryTable().getAccessibleAt(row, column).name


def row_count(d):
    return d.find('新增载入区').queryTable().nRows


def press_and_answer(d, name, expect_message, shot=None, role=None):
    """Presses a button whose action may open a message box: the box is looked at (and shot),
    then answered with Enter. A press that opens a modal box answers the accessibility call
    only when the box closes, so its timeout is expected there."""
    try:
        d.press(name, role)
    except Exception:
        pass
    shown = d.wait_window(CHANGES, 5 if expect_message else 1)
    check(bool(shown) == expect_message,
          f'{name}: a "{CHANGES}" message was {"expected" if expect_message else "not expected"}')
    if shown:
        if shot:
            time.sleep(0.5)
            d.screenshot(shot)
        d.activate(CHANGES)
        d.key('Return')
        check(d.wait_window_gone(CHANGES), 'the message did not close')


def records(data):
    path = os.path.join(data, '记录资料', '条码档.zip')
    with open(path, 'rb') as f:
        lines = f.read().decode('gb18030').split('\r\n')
    return [[field.strip('"') for field in line.split(',')][:7] for line in lines if line]


def shot(name):
    return os.path.join(SHOTS, name) if SHOTS else None


def main():
    skip_unless_ready()
    with Desktop() as d, tempfile.TemporaryDirectory() as data:
        os.makedirs(os.path.join(data, '记录资料'))
        with open(os.path.join(data, '记录资料', 'TOP.reg'), 'wb') as f:
            f.write('"标签_数量","6"\r\n'.encode('gbk'))  # all seven columns shown
        # A runtime folder of its own: the program's one-instance lock lives there, and other
        # desktops on this machine may be running theirs.
        runtime = tempfile.mkdtemp(prefix='runtime-', dir=d.work)
        d.start_program(os.environ['KESTRIN_PROGRAM'], data, extra_env={'XDG_RUNTIME_DIR': runtime})
        check(d.wait_window('Kestrin Vorlana', 60), 'the main window never showed')
        if not d.controls('条码管理'):
            d.press('专业版')
        d.press('条码管理')
        d.press('多笔条码汇入')
        check(d.wait_window(IMPORT), 'the import window did not open')

        # A value with a line break, quoted as Excel writes it in its plain text: one row, the
        # break a blank, and the message names the row.
        d.clipboard_set('条码\t种类\t名称\r\nB1\t"red\r\nbig"\tN1\r\nB2\tK2\tN2\r\n')
        press_and_answer(d, '记忆汇入', True)
        check(wait_until(lambda: cell_text(d, 0, 1) == 'red big', 5), f'row 1 holds {cell_text(d, 0, 1)!r}')
        check(cell_text(d, 1, 0) == 'B2' and row_count(d) == 2,
              f'the line break made a bogus row: {cell_text(d, 1, 0)!r}, {row_count(d)} rows')
        if SHOTS:
            d.screenshot(shot('import-two-line-cell.png'))

        # LibreOffice's own flavour, UTF-16 with the value quoted, as the only one offered.
        sheet = '条码\t种类\nC1\t"x\ny"\n'
        d.clipboard_set(sheet.encode('utf-16-le'), 'application/x-libreoffice-tsvc')
        press_and_answer(d, '记忆汇入', True)
        check(wait_until(lambda: cell_text(d, 0, 0) == 'C1', 5), 'the LibreOffice flavour was not read')
        check(cell_text(d, 0, 1) == 'x y', f'the LibreOffice value reads {cell_text(d, 0, 1)!r}')

        # The export's heading: the n-th "自订" to the n-th user column.
        d.clipboard_set('条码\t种类\t名称\t自订\t自订\t自订\t自订\r\n-5\tD\t-0\t+1\t(1)\t1 2\t\'abc\r\n')
        press_and_answer(d, '记忆汇入', False)
        got = [cell_text(d, 0, c) for c in range(7)]
        check(got == ['-5', 'D', '-0', '+1', '(1)', '1 2', "'abc"], f'the round trip came back as {got}')

        # Headings in columns I to K of a sheet wider than twelve columns.
        wide = '\t'.join(['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', '条码', '种类', '名称', 'l', 'm', 'n'])
        d.clipboard_set(wide + '\r\n' + '\t' * 8 + 'W1\tWK\tWN\t1\t2\t3\r\n')
        press_and_answer(d, '记忆汇入', False)
        check(wait_until(lambda: cell_text(d, 0, 0) == 'W1', 5), f'the wide sheet gave {cell_text(d, 0, 0)!r}')
        check(cell_text(d, 0, 2) == 'WN', 'the wide sheet lost its name column')

        # The right button's 贴上 of a seven-column range at row 2 fills all seven columns.
        d.clipboard_set('P1\tPK\tPN\tU1\tU2\tU3\tU4\r\n')
        x, y, w, h = d.extents(d.find('新增载入区').queryTable().getAccessibleAt(1, 0))
        d.click(x + w // 2, y + h // 2, button=3)
        d.press(PASTE, role='push button')
        check(wait_until(lambda: cell_text(d, 1, 6) == 'U4', 5), f'column 7 holds {cell_text(d, 1, 6)!r}')

        press_and_answer(d, '储存多笔资料', False)
        saved = wait_until(lambda: os.path.exists(os.path.join(data, '记录资料', '条码档.zip')) and records(data), 5)
        check(saved == [['W1', 'WK', 'WN', '', '', '', ''], ['P1', 'PK', 'PN', 'U1', 'U2', 'U3', 'U4']],
              f'the file holds {saved}')

        # Values the save has to change: one message after it names each row and what changed.
        d.clipboard_set('ab*c\t种,类\t名称"引号"\r\nB-2\tK\t表情😀\t' + '长' * 40 + '\r\n')
        x, y, w, h = d.extents(d.find('新增载入区').queryTable().getAccessibleAt(0, 0))
        d.click(x + w // 2, y + h // 2, button=3)
        press_and_answer(d, PASTE, True, role='push button')  # a long value is cut as it comes in, and said so
        press_and_answer(d, '储存多笔资料', True, shot('import-changed-rows.png'))
        check(len(records(data)) == 4, 'the rows with changed values were not saved')
        check(records(data)[2][:3] == ['abc', '种类', '名称引号'], f'the first changed row reads {records(data)[2]}')
        check(d.program_running(), 'the program ended')
    print('ok')


if __name__ == '__main__':
    main()
