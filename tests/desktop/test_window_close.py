"""Every top-level window of the program closed the three ways a user closes a window: its own
close button, the window manager's close request (a title bar's close, wmctrl -c) and Alt+F4.
Only the main window ends the program (exit status 0); every other window goes and the window
it was opened from shows again, the program still running. The import window goes back to the
management window with its list reloaded, and asks before it drops rows not yet saved."""
import os
import tempfile
import time

from desktop import Desktop, check, skip_unless_ready, wait_until

MAIN = 'Kestrin Vorlana'
SETTINGS = 'Kestrin 系统设定'
ALIGNMENT = 'Kestrin 标签对齐'
MANAGEMENT = 'Kestrin 条码管理'
IMPORT = '多笔条码汇入-功能'

# A window: the button that opens it, its own close button, and the window it is opened from,
# which a close returns to.
WINDOWS = {
    SETTINGS: ('系统设定', '关闭 系统设定，回到主视窗', MAIN),
    ALIGNMENT: ('标签对齐', '关闭 标签对齐', MAIN),
    MANAGEMENT: ('条码管理', '说明提示：离开 关闭视窗', MAIN),
    IMPORT: ('多笔条码汇入', '关闭 多笔条码汇入', MANAGEMENT),
}
MAIN_CLOSE = '关闭程式'
WAYS = ('close button', 'wmctrl -c', 'alt+F4')

DISCARD = '放弃并关闭'
KEEP = '返回表格'


def close(d, title, button, way):
    if way == 'close button':
        d.click_control(button, role='push button')  # the hint line may show the same words
    elif way == 'wmctrl -c':
        d.wm_close(title)
    else:
        d.activate(title)
        d.key('alt+F4')


def start(d, data):
    d.start_program(os.environ['KESTRIN_PROGRAM'], data)
    check(d.wait_window(MAIN, 20), 'the main window never showed')
    # The toolbar is the professional view's. A start may come back in either view, and the
    # window shows before its view is laid out: wait for one of the two.
    view = wait_until(lambda: ('professional' if d.controls('条码管理') else
                               'simple' if d.controls('专业版') else None), 20, 0.25)
    check(view is not None, 'neither view came up')
    if view == 'simple':
        d.press('专业版')
    d.find('条码管理', timeout=20)


def open_window(d, title):
    d.press(WINDOWS[title][0])
    check(d.wait_window(title), f'{title} did not open')


def returned(d, closed, to):
    """The closed window went, the one it returns to shows, and the program still runs."""
    check(d.wait_window_gone(closed), f'{closed} is still shown')
    check(d.wait_window(to), f'{to} did not show again after {closed} closed ({d.window_titles()})')
    check(d.program_running(), f'the program ended when {closed} closed')
    time.sleep(0.5)  # mapped and placed: its controls are where the screen reader says


def check_secondary_windows(d):
    """Each window opened from the one before it in the table and closed each way."""
    for title, (_, button, opened_from) in WINDOWS.items():
        if opened_from not in d.window_titles():
            open_window(d, opened_from)
        for way in WAYS:
            print(f'{title}: {way}')
            open_window(d, title)
            close(d, title, button, way)
            returned(d, title, opened_from)


def check_import_keeps_rows(d):
    """A close with rows not yet saved asks; keeping them keeps the window; a save empties the
    grid, and the management window's list then holds the saved rows."""
    open_window(d, IMPORT)  # from the management window the table left open
    d.clipboard_set('条码\t种类\nDESK-1\t五金\nDESK-2\t五金\n')
    d.press('记忆汇入')
    shots = os.environ.get('KESTRIN_SHOTS')
    for way in WAYS:
        close(d, IMPORT, WINDOWS[IMPORT][1], way)
        if shots:
            d.find(KEEP)
            d.screenshot(os.path.join(shots, 'import-close-question.png'))
        d.press(KEEP)
        check(d.program_running() and IMPORT in d.window_titles(), f'{way}: the rows were not kept')
        check(d.controls('DESK-2'), f'{way}: the grid lost its rows')
    d.press('储存多笔资料')
    check(wait_until(lambda: not d.controls('DESK-2'), 5), 'the save did not empty the grid')
    close(d, IMPORT, WINDOWS[IMPORT][1], 'alt+F4')
    returned(d, IMPORT, MANAGEMENT)
    check(wait_until(lambda: d.controls('DESK-2', exact=False), 10), 'the management list was not reloaded')

    open_window(d, IMPORT)
    d.press('记忆汇入')
    close(d, IMPORT, WINDOWS[IMPORT][1], 'wmctrl -c')
    d.press(DISCARD)
    returned(d, IMPORT, MANAGEMENT)
    close(d, MANAGEMENT, WINDOWS[MANAGEMENT][1], 'close button')
    returned(d, MANAGEMENT, MAIN)


def check_main_window(d, data, way):
    print(f'{MAIN}: {way}')
    start(d, data)
    close(d, MAIN, MAIN_CLOSE, way)
    check(wait_until(lambda: not d.program_running(), 10), f'{way}: the program kept running')
    check(d.program.returncode == 0, f'{way}: the program ended with {d.program.returncode}')


def main():
    skip_unless_ready()
    with Desktop() as d, tempfile.TemporaryDirectory() as data:
        try:
            start(d, data)
            check_secondary_windows(d)
            check_import_keeps_rows(d)
            d.stop_program()
            for way in WAYS:
                check_main_window(d, data, way)
        except AssertionError:
            shots = os.environ.get('KESTRIN_SHOTS')
            if shots:
                d.screenshot(os.path.join(shots, 'window-close-failed.png'))
            raise
    print('ok')


if __name__ == '__main__':
    main()
