"""One window per data folder, as a user meets it: starting the program again on a folder that
is already open brings that window forward (restored when minimised, with the focus) and the
second start ends; a second data folder opens a window of its own."""
import os
import shutil
import subprocess
import sys
import tempfile

from desktop import Desktop, check, skip_unless_ready, wait_until

TITLE = 'Kestrin Vorlana'


def start(d, program, data_dir):
    """Starts the program on data_dir beside the one the desktop runs."""
    env = dict(d.env)
    env.update({'KESTRIN_DATA_DIR': data_dir, 'QT_QPA_PLATFORM': 'xcb', 'LANG': 'C.UTF-8'})
    return subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            start_new_session=True)


def windows_of(d, pid):
    """The program's top-level windows the window manager lists, by their X ids."""
    r = d._run(['wmctrl', '-lp'], check=False)
    ids = []
    for line in r.stdout.decode(errors='replace').splitlines():
        parts = line.split(None, 4)
        if len(parts) >= 5 and parts[2] == str(pid) and parts[4] == TITLE:
            ids.append(int(parts[0], 16))
    return ids


def active_window(d):
    r = d._run(['xdotool', 'getactivewindow'], check=False)
    return int(r.stdout.decode().strip() or 0)


def minimised(d, window):
    r = d._run(['xprop', '-id', str(window), '_NET_WM_STATE'], check=False)
    return b'_NET_WM_STATE_HIDDEN' in r.stdout


def second_start_ends(d, program, folder):
    again = start(d, program, folder)
    try:
        status = again.wait(timeout=20)
    except subprocess.TimeoutExpired:
        again.kill()
        raise AssertionError('the second start on the same folder is still running')
    err = again.stderr.read().decode(errors='replace')
    check(status == 0, f'the second start ended with {status}: {err}')


def main():
    skip_unless_ready()
    if shutil.which('xprop') is None:
        print('skipped: missing xprop')
        return 77
    program = os.environ['KESTRIN_PROGRAM']
    with Desktop() as d, tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        first = d.start_program(program, a)
        window_a = wait_until(lambda: windows_of(d, first.pid), 30)
        check(window_a, 'no window for the first data folder')
        window_a = window_a[0]

        # Another data folder: a window of its own, which takes the focus.
        other = start(d, program, b)
        try:
            window_b = wait_until(lambda: windows_of(d, other.pid), 30)
            check(window_b, 'a second data folder opened no window: ' +
                  (other.stderr.read().decode(errors='replace') if other.poll() is not None else 'still running'))
            window_b = window_b[0]
            check(wait_until(lambda: active_window(d) == window_b, 10), 'the new window has no focus')

            # The first folder again: no second program, its window comes forward.
            second_start_ends(d, program, a)
            check(wait_until(lambda: active_window(d) == window_a, 10),
                  f'the open window did not come forward (active {active_window(d)}, wanted {window_a})')
            check(len(windows_of(d, first.pid)) == 1 and d.program_running(), 'the first program changed')

            # Minimised, it is restored.
            d._run(['xdotool', 'windowminimize', str(window_a)])
            check(wait_until(lambda: minimised(d, window_a), 10), 'the window did not minimise')
            second_start_ends(d, program, a)
            check(wait_until(lambda: not minimised(d, window_a) and active_window(d) == window_a, 10),
                  'the minimised window was not restored with the focus')
            d.screenshot(os.path.join(os.environ.get('KESTRIN_SHOTS', d.work), 'single-instance.png'))
        finally:
            other.terminate()
            other.wait(timeout=10)
    print('ok')


if __name__ == '__main__':
    sys.exit(main())
