#!/usr/bin/env python3
"""Under a Wayland compositor a window of ours dragged by its background moves: weston runs
nested in an X display, and xdotool's pointer presses on the main window's background, drags
and lets go. A compositor ignores a client moving its own window, so only a drag handed to
the compositor moves it."""
import os
import sys
import tempfile
import time

import desktop
import wayland_desktop
from desktop import Desktop
from wayland_desktop import Weston, colour_box, wait_for_colour

FRAME_BLUE = (0, 48, 166)
OUTPUT = (1024, 768)  # weston's window, at the X screen's corner
DRAG = (150, 90)


def pointer(d, *steps):
    for step in steps:
        d._run(['xdotool', *step])
        time.sleep(0.15)


def main():
    desktop.skip_unless_ready()
    wayland_desktop.skip_unless_ready()
    with Desktop(width=1280, height=900, window_manager=False) as d, \
            Weston('x11', *OUTPUT, env=d.env) as weston, tempfile.TemporaryDirectory() as data:
        weston.start_program(os.environ['KESTRIN_PROGRAM'], data)
        before = wait_for_colour(weston, FRAME_BLUE)
        if before is None:
            print('FAILED: no window of ours on the screen')
            return 1
        time.sleep(1)
        before = colour_box(os.path.join(weston.work, 'wait.png'), FRAME_BLUE) or before
        left, top, width, height = before
        # A point on the window's own background: below the panels, above the hint line.
        x, y = left + width // 2, top + height - 60
        # Into weston's window from outside it, so that weston takes the pointer's place from the
        # entry; weston follows the X pointer's relative motion from there.
        pointer(d, ['mousemove', str(OUTPUT[0] + 100), str(OUTPUT[1] + 100)], ['mousemove', str(x), str(y)],
                ['mousedown', '1'])
        for i in range(1, 11):
            pointer(d, ['mousemove', str(x + DRAG[0] * i // 10), str(y + DRAG[1] * i // 10)])
        pointer(d, ['mouseup', '1'])
        time.sleep(0.5)
        shot = os.path.join(os.environ.get('KESTRIN_SHOTS', weston.work), 'wayland-dragged.png')
        weston.screenshot(shot)
        after = colour_box(shot, FRAME_BLUE)
        print(f'window box before {before}, after {after}')
        moved = after is not None and (after[0] - left, after[1] - top)
        if moved != DRAG:
            print(f'FAILED: the window moved by {moved}, not {DRAG}')
            return 1
        if weston.program_stderr().strip():
            print('FAILED: standard error: ' + weston.program_stderr().strip())
            return 1
        return 0


if __name__ == '__main__':
    sys.exit(main())
