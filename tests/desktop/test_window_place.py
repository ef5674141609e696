"""A window position stored off every screen (a screen since removed, a hand-edited file) opens
the window on the screen, at scale 1 and 2; the place it closes at is what the next start uses;
the main window comes back where it was after the management window, which opens over it."""
import os
import subprocess
import sys
import tempfile

from desktop import Desktop, check, skip_unless_ready, wait_until

TITLE = 'Kestrin Vorlana'
# Tall enough for the simple view at scale 2 (800 × 996 pixels), which may not be made smaller.
SCREEN = (1600, 1200)
RUNTIME = tempfile.mkdtemp(prefix='kestrin-runtime-')
os.chmod(RUNTIME, 0o700)


def write_settings(data_dir, place):
    records = os.path.join(data_dir, '记录资料')
    os.makedirs(records, exist_ok=True)
    os.makedirs(os.path.join(data_dir, '图形资料'), exist_ok=True)
    with open(os.path.join(records, 'TOP.reg'), 'wb') as f:
        f.write(f'"主视窗大小","{place}"\r\n'.encode('cp936'))


def stored_place(data_dir):
    with open(os.path.join(data_dir, '记录资料', 'TOP.reg'), 'rb') as f:
        for line in f.read().decode('cp936').splitlines():
            if line.startswith('"主视窗大小"'):
                return line.split(',')[1].strip('"')
    return None


def geometry(desk, title):
    """The window's x, y, width and height on the screen, as the window manager has it."""
    r = desk._run(['xdotool', 'search', '--onlyvisible', '--name', f'^{title}$'], check=False)
    ids = r.stdout.decode().split()
    if not ids:
        return None
    out = desk._run(['xdotool', 'getwindowgeometry', '--shell', ids[-1]], check=False).stdout.decode()
    values = dict(line.split('=', 1) for line in out.split() if '=' in line)
    try:
        return tuple(int(values[k]) for k in ('X', 'Y', 'WIDTH', 'HEIGHT'))
    except KeyError:
        return None


def on_screen(g):
    x, y, w, h = g
    return x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1]


def start_and_check(desk, data_dir, what, extra_env=None):
    # A runtime folder of its own: a program started by another test elsewhere is not this one.
    env = {'XDG_RUNTIME_DIR': RUNTIME, **(extra_env or {})}
    desk.start_program(os.environ['KESTRIN_PROGRAM'], data_dir, extra_env=env)
    check(desk.wait_window(TITLE, 15), f'{what}: the window never showed')
    g = wait_until(lambda: (lambda g: g if g and on_screen(g) else None)(geometry(desk, TITLE)), 5)
    check(g is not None, f'{what}: the window is not wholly on the screen: {geometry(desk, TITLE)}')
    print(f'{what}: {g}')
    return g


def close_program(desk):
    desk.wm_close(TITLE)
    check(wait_until(lambda: not desk.program_running(), 10), 'the program did not end on close')


def main():
    skip_unless_ready()
    data_dir = tempfile.mkdtemp(prefix='kestrin-place-')
    with Desktop(*SCREEN) as desk:
        write_settings(data_dir, '0 0 -30000 -20000 6000 7470')
        start_and_check(desk, data_dir, 'simple view stored off the screen')
        close_program(desk)
        left, top = (int(v) for v in stored_place(data_dir).split()[2:4])
        check(left >= 0 and top >= 0, f'the place stored at close is off the screen: {stored_place(data_dir)}')
        start_and_check(desk, data_dir, 'the second start')
        close_program(desk)

        write_settings(data_dir, '0 0 18000 12000 6000 7470')
        start_and_check(desk, data_dir, 'at scale 2', {'QT_SCALE_FACTOR': '2'})
        close_program(desk)

        # A first start, placed by the window manager, in the professional view: the management
        # and the settings windows open over it, and it comes back where it was after each.
        fresh = tempfile.mkdtemp(prefix='kestrin-place-')
        os.makedirs(os.path.join(fresh, '记录资料'))
        start_and_check(desk, fresh, 'the first start')
        desk.press('专业版')
        placed = wait_until(lambda: (lambda g: g if g and g[2] > 700 else None)(geometry(desk, TITLE)), 5)
        check(placed is not None, f'the professional view never came: {geometry(desk, TITLE)}')
        for button, title in (('条码管理', 'Kestrin 条码管理'), ('系统设定', 'Kestrin 系统设定')):
            desk.press(button)
            check(desk.wait_window(title, 10), f'{title} never showed')
            opened = wait_until(lambda: geometry(desk, title), 5)
            print(f'{title}: {opened}')
            check(opened and on_screen(opened) and opened[:2] != (0, 0),
                  f'{title} opens at the corner, not over the main window: {opened}')
            desk.wm_close(title)
            check(desk.wait_window_gone(title, 10), f'{title} did not close')
            back = wait_until(lambda: (lambda g: g if g and g[:2] == placed[:2] else None)(geometry(desk, TITLE)), 5)
            check(back is not None, f'after {title} the main window is at {geometry(desk, TITLE)}, not {placed[:2]}')
        close_program(desk)
    print('ok')


if __name__ == '__main__':
    try:
        main()
    except AssertionError as e:
        print(f'FAILED: {e}')
        sys.exit(1)
