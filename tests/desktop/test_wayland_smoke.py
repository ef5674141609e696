#!/usr/bin/env python3
"""Under a Wayland compositor (weston, headless) the program starts on Qt's wayland platform,
draws its window with the skin's blue title strip, and writes nothing to standard error."""
import os
import sys
import tempfile
import time

import wayland_desktop
from wayland_desktop import Weston, colour_box, wait_for_colour

FRAME_BLUE = (0, 48, 166)  # the title strip and frame of every window of ours


def main():
    wayland_desktop.skip_unless_ready()
    with Weston('headless') as weston, tempfile.TemporaryDirectory() as data:
        weston.start_program(os.environ['KESTRIN_PROGRAM'], data)
        box = wait_for_colour(weston, FRAME_BLUE)
        time.sleep(1)  # anything the first frames print arrives
        shot = os.path.join(os.environ.get('KESTRIN_SHOTS', weston.work), 'wayland-main-window.png')
        weston.screenshot(shot)
        errors = []
        if not weston.program_running():
            errors.append('the program ended')
        if box is None:
            errors.append('no window with the blue title strip on the screen')
        else:
            _, _, width, height = colour_box(shot, FRAME_BLUE) or box
            if width < 300 or height < 300:
                errors.append(f'the blue frame is {width}x{height} pixels, not a window')
        if weston.program_stderr().strip():
            errors.append('standard error: ' + weston.program_stderr().strip())
        for e in errors:
            print('FAILED:', e)
        return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
