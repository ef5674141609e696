#!/usr/bin/env python3
"""The professional view's paper under a window manager: a maximise, a restore and a resize done
by the manager lay the paper out at the window's new size at once; the manager cannot shrink the
window below its layout; a fast drag of a label's edge takes the edge to the pointer."""
import os
import sys
import tempfile
import time

from desktop import Desktop, check, skip_unless_ready, wait_until

TITLE = 'Kestrin Vorlana'
MIN_WIDTH, MIN_HEIGHT = 800, 480  # 12000 x 7200 twips


def window_geometry(d):
    """The main window's place and size as the window manager lists it."""
    for line in d._run(['wmctrl', '-lG']).stdout.decode(errors='replace').splitlines():
        parts = line.split(None, 7)
        if len(parts) == 8 and parts[7] == TITLE:
            return tuple(int(v) for v in parts[2:6])
    raise AssertionError(f'no window {TITLE!r}')


def settled(read, timeout=5.0):
    """Waits until read() gives the same answer twice, 0.3 s apart; returns it."""
    last = [read()]

    def same():
        time.sleep(0.3)
        now = read()
        stable = now == last[0]
        last[0] = now
        return stable
    wait_until(same, timeout, 0)
    return last[0]


def label_box(d):
    return settled(lambda: d.extents(d.find('条码签1')))


def main():
    skip_unless_ready()
    program = os.environ['KESTRIN_PROGRAM']
    data = tempfile.mkdtemp(prefix='kestrin-data-')
    with Desktop() as d:
        d.start_program(program, data)
        check(d.wait_window(TITLE), 'the main window opens')
        d.press('专业版')
        x, y, w, h = settled(lambda: window_geometry(d))
        check(w > 700, f'the professional view opens wide ({w} x {h})')

        # A label on the paper, through the paper's right click and the add label window.
        d.click(x + 200, y + 160, button=3)
        d.press('增加空白条码')
        lx, ly, lw, lh = label_box(d)
        frame_w = w

        d._run(['wmctrl', '-r', TITLE, '-b', 'add,maximized_vert,maximized_horz'])
        check(wait_until(lambda: window_geometry(d)[2] > frame_w + 200, 5), 'the window is maximised')
        mx, _, mw, _ = settled(lambda: window_geometry(d))
        moved = label_box(d)[0] - mx - (lx - x)
        check(abs(moved - (mw - frame_w) // 2) <= 4,
              f'maximised, the paper is centred in the wider window at once (moved {moved} px)')

        d._run(['wmctrl', '-r', TITLE, '-b', 'remove,maximized_vert,maximized_horz'])
        check(wait_until(lambda: window_geometry(d)[2] < frame_w + 50, 5), 'the window is restored')
        rx = settled(lambda: window_geometry(d))[0]
        back = label_box(d)[0] - rx - (lx - x)
        check(abs(back) <= 4, f'restored, the paper is back in its place (off by {back} px)')

        d._run(['wmctrl', '-r', TITLE, '-e', f'0,-1,-1,{frame_w + 200},{h}'])
        check(wait_until(lambda: window_geometry(d)[2] >= frame_w + 190, 5), 'the manager widens the window')
        wx = settled(lambda: window_geometry(d))[0]
        moved = label_box(d)[0] - wx - (lx - x)
        check(abs(moved - 100) <= 4, f'widened by the manager, the paper is centred again (moved {moved} px)')

        d._run(['wmctrl', '-r', TITLE, '-e', '0,-1,-1,300,200'])
        time.sleep(1)
        _, _, sw, sh = settled(lambda: window_geometry(d))
        check(sw >= MIN_WIDTH and sh >= MIN_HEIGHT, f'the window keeps its least size (got {sw} x {sh})')

        # A fast drag of the label's right edge: one long pointer move.
        lx, ly, lw, lh = label_box(d)
        edge = (lx + lw - 3, ly + lh // 2)
        d._run(['xdotool', 'mousemove', str(edge[0]), str(edge[1])])
        time.sleep(0.3)
        d._run(['xdotool', 'mousedown', '1'])
        time.sleep(0.2)
        d._run(['xdotool', 'mousemove', str(edge[0] + 5), str(edge[1])])
        time.sleep(0.2)
        d._run(['xdotool', 'mousemove', str(edge[0] + 150), str(edge[1])])
        time.sleep(0.3)
        d._run(['xdotool', 'mouseup', '1'])
        grown = label_box(d)[2] - lw
        check(abs(grown - 150) <= 4, f'the edge follows a fast drag to the pointer (grew {grown} px)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
