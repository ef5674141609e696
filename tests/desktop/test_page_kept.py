#!/usr/bin/env python3
"""The professional page survives a close by the window manager: eight labels built through the
window, the window closed from its title bar as a user does, the program started again, and the
eight labels are back where they were."""
import os
import sys
import tempfile

from desktop import Desktop, check, skip_unless_ready, wait_until

TITLE = 'Kestrin Vorlana'
LABELS = [f'条码签{i}' for i in range(1, 9)]


def start(d, program, data):
    d.start_program(program, data)
    check(d.wait_window(TITLE, 20), 'the main window did not open')
    # The view button names the other view once the deferred start-up has laid out the saved one.
    check(wait_until(lambda: d.controls('专业版') or d.controls('简易版'), 20), 'the view was not laid out')


def to_professional_view(d):
    if d.controls('专业版'):
        d.press('专业版')
    d.find('简易版', timeout=10)


def add_blank_labels(d, count):
    """Right-clicks the empty paper and presses 增加空白条码, once per label, in two columns."""
    # The paper has no name of its own; it lies left of the page area's vertical scroll bar.
    right, top, _, _ = d.extents(d.find('垂直卷轴'))
    for n in range(count):
        d.click(right - 760 + (n % 2) * 300, top + 40 + (n // 2) * 90, button=3)
        d.press('增加空白条码')
        check(wait_until(lambda: d.controls(f'条码签{n + 1}'), 5), f'label {n + 1} was not made')


def places(d):
    return {name: d.extents(d.find(name)) for name in LABELS}


def main():
    skip_unless_ready()
    program = os.environ['KESTRIN_PROGRAM']
    data = tempfile.mkdtemp(prefix='kestrin-page-kept-')
    page_file = os.path.join(data, '记录资料', '专业版面.txt')
    with Desktop() as d:
        start(d, program, data)
        to_professional_view(d)
        add_blank_labels(d, len(LABELS))
        built = places(d)
        d.screenshot(os.path.join(d.work, 'built.png'))

        d.wm_close(TITLE)
        check(wait_until(lambda: not d.program_running(), 10), 'the program did not end on close')
        check(os.path.exists(page_file), 'the page was not saved')

        start(d, program, data)
        to_professional_view(d)
        back = places(d)
        check(back == built, f'the labels came back elsewhere: {built} != {back}')
        d.wm_close(TITLE)
        wait_until(lambda: not d.program_running(), 10)
    print('ok')


if __name__ == '__main__':
    sys.exit(main())
