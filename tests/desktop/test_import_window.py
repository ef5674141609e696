"""The import window's cell editor driven with the real pointer and keyboard: a cell holds what
the editor shows when it closes, even when the user typed it back to the value it opened with,
and 记忆汇入 closes an open editor before it fills the grid, so the next key cannot write an
old text over the new rows."""
import os
import tempfile

from desktop import Desktop, check, skip_unless_ready, wait_until

IMPORT = '多笔条码汇入-功能'


def grid_cell(d, row, column):
    table = d.find('新增载入区').queryTable()
    return table.getAccessibleAt(row, column)


def cell_text(d, row, column):
    return grid_cell(d, row, column).name


def click_cell(d, row, column):
    x, y, w, h = d.extents(grid_cell(d, row, column))
    d.click(x + w // 2, y + h // 2)
    check(d.find('修改文字', timeout=5), 'the cell editor did not open')


def main():
    skip_unless_ready()
    with Desktop() as d, tempfile.TemporaryDirectory() as data:
        d.start_program(os.environ['KESTRIN_PROGRAM'], data)
        check(d.wait_window('Kestrin Vorlana', 20), 'the main window never showed')
        if not d.controls('条码管理'):
            d.press('专业版')
        d.press('条码管理')
        d.press('多笔条码汇入')
        check(d.wait_window(IMPORT), 'the import window did not open')
        d.clipboard_set('条码\t种类\nB1\tabc\nB2\tdef\n')
        d.press('记忆汇入')
        check(wait_until(lambda: cell_text(d, 0, 1) == 'abc', 5), 'the rows did not come in')

        # Typed away from the opening value and back to it, then on to the next row: the cell
        # holds what the editor showed.
        click_cell(d, 0, 1)
        d.type_text('x')
        d.key('BackSpace')
        d.type_text('abc')
        d.key('Down')
        check(cell_text(d, 0, 1) == 'abc', f'the cell holds {cell_text(d, 0, 1)!r}, the editor showed "abc"')

        # 记忆汇入 with the editor open: the editor goes first.
        click_cell(d, 1, 0)
        d.type_text('stale')
        d.clipboard_set('条码\t种类\nC1\tK1\nC2\tK2\n')
        d.press('记忆汇入')
        d.type_text('z')
        check(wait_until(lambda: cell_text(d, 0, 0) == 'C1', 5), 'the import did not fill the grid')
        check(cell_text(d, 1, 0) == 'C2', f'a key after the import wrote {cell_text(d, 1, 0)!r} over row 2')
        check(not d.controls('修改文字'), 'the cell editor stayed open over the import')
        d.screenshot(os.path.join(os.environ.get('KESTRIN_SHOTS', d.work), 'import-window.png'))
    print('ok')


if __name__ == '__main__':
    main()
