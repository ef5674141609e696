#!/usr/bin/env python3
"""The professional view's paper zoomed from the keyboard and the wheel, as a user does: Ctrl +,
Ctrl − and Ctrl 0 on the window, Ctrl held over the wheel on a label (which stays under the
pointer), the zoom control's buttons pressed over AT-SPI, and the zoom back after a restart.
With KESTRIN_SHOTS set to a folder, the paper at 200 % is saved there as paper-zoom-200.png."""
import os
import sys
import tempfile
import time

from desktop import Desktop, check, skip_unless_ready, wait_until

TITLE = 'Kestrin Vorlana'
LABEL = '条码签1'
FULL_WIDTH = 240  # a new label is 3600 twips wide: 240 pixels at 100 %


def start(d, program, data):
    d.start_program(program, data)
    check(d.wait_window(TITLE, 20), 'the main window did not open')
    check(wait_until(lambda: d.controls('专业版') or d.controls('简易版'), 20), 'the view was not laid out')
    if d.controls('专业版'):
        d.press('专业版')
    d.find('简易版', timeout=10)
    d.activate(TITLE)


def window_geometry(d):
    """The main window's place and size as the window manager lists it."""
    for line in d._run(['wmctrl', '-lG']).stdout.decode(errors='replace').splitlines():
        parts = line.split(None, 7)
        if len(parts) == 8 and parts[7] == TITLE:
            return tuple(int(v) for v in parts[2:6])
    raise AssertionError(f'no window {TITLE!r}')


def label_width(d):
    """The label's width once it has stopped changing."""
    last = [None]

    def steady():
        now = d.extents(d.find(LABEL))[2]
        same = now == last[0]
        last[0] = now
        return same
    wait_until(steady, 5, 0.3)
    return last[0]


def expect_width(d, pixels, what):
    check(wait_until(lambda: abs(d.extents(d.find(LABEL))[2] - pixels) <= 1, 5),
          f'{what}: the label is {label_width(d)} pixels wide, not {pixels}')


def main():
    skip_unless_ready()
    program = os.environ['KESTRIN_PROGRAM']
    data = tempfile.mkdtemp(prefix='kestrin-zoom-')
    shots = os.environ.get('KESTRIN_SHOTS')
    with Desktop() as d:
        start(d, program, data)
        right, top, _, _ = d.extents(d.find('垂直卷轴'))
        d.click(right - 700, top + 60, button=3)
        d.press('增加空白条码')
        d.find(LABEL)
        expect_width(d, FULL_WIDTH, 'at first')

        # The keys act on the window whatever control has the focus.
        x, y, w, h = d.extents(d.find(LABEL))
        d.click(x + w // 2, y + h // 2)
        d.key('ctrl+plus')
        expect_width(d, FULL_WIDTH * 125 // 100, 'Ctrl +')
        d.key('ctrl+plus')
        expect_width(d, FULL_WIDTH * 150 // 100, 'Ctrl + twice')
        d.key('ctrl+minus')
        expect_width(d, FULL_WIDTH * 125 // 100, 'Ctrl −')
        d.key('ctrl+0')
        expect_width(d, FULL_WIDTH, 'Ctrl 0')

        # Ctrl and the wheel, the pointer on the label's middle: the label stays under it.
        x, y, w, h = d.extents(d.find(LABEL))
        pointer = (x + w // 2, y + h // 2)
        d._run(['xdotool', 'mousemove', str(pointer[0]), str(pointer[1])])
        time.sleep(0.3)
        d._run(['xdotool', 'keydown', 'ctrl', 'click', '4', 'click', '4', 'keyup', 'ctrl'])
        expect_width(d, FULL_WIDTH * 150 // 100, 'two notches of the wheel up with Ctrl')
        x, y, w, h = d.extents(d.find(LABEL))
        check(x <= pointer[0] < x + w and y <= pointer[1] < y + h,
              f'the label ({x}, {y}, {w} x {h}) is no longer under the pointer {pointer}')
        d._run(['xdotool', 'keydown', 'ctrl', 'click', '5', 'keyup', 'ctrl'])
        expect_width(d, FULL_WIDTH * 125 // 100, 'a notch down with Ctrl')
        d._run(['xdotool', 'click', '5'])
        time.sleep(0.3)
        expect_width(d, FULL_WIDTH * 125 // 100, 'the wheel alone')

        # The control at the status line, pressed as a screen reader would.
        d.press('放大')
        expect_width(d, FULL_WIDTH * 150 // 100, '放大')
        d.press('放大')
        expect_width(d, FULL_WIDTH * 2, '放大 twice')
        d.press('缩小')
        d.press('放大')
        expect_width(d, FULL_WIDTH * 2, '缩小 and 放大')

        if shots:
            # A barcode on the label, and the paper at 200 % about it, to look at.
            d.key('ctrl+0')
            expect_width(d, FULL_WIDTH, 'Ctrl 0 again')
            x, y, w, h = d.extents(d.find(LABEL))
            d.click(x + w // 3, y + h // 2, repeat=2)
            d.type_text('K1-Z9')
            d.key('Return')
            d._run(['xdotool', 'mousemove', str(x + w // 3), str(y + h // 2)])
            d._run(['xdotool', 'keydown', 'ctrl', 'click', '4', 'click', '4', 'click', '4', 'keyup', 'ctrl'])
            expect_width(d, FULL_WIDTH * 2, 'three notches up with Ctrl')
            d._run(['xdotool', 'mousemove', '5', '5'])
            time.sleep(0.5)
            wx, wy, ww, wh = window_geometry(d)
            d._run(['import', '-window', 'root', '-crop', f'{ww}x{wh}+{wx}+{wy}', '+repage',
                    os.path.join(shots, 'paper-zoom-200.png')])

        d.wm_close(TITLE)
        check(wait_until(lambda: not d.program_running(), 10), 'the program did not end on close')
        start(d, program, data)
        expect_width(d, FULL_WIDTH * 2, 'started again')
    return 0


if __name__ == '__main__':
    sys.exit(main())
