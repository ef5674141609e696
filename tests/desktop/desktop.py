"""A desktop for tests that use the program as a person does: Xvfb, a window manager (openbox),
a D-Bus session with the accessibility bus, and the program started with accessibility on, so a
test finds and presses controls by the names a user sees, closes windows the way a window
manager does, types with the keyboard and reads the clipboard other programs read.

A test script imports this module, calls skip_unless_ready() and uses Desktop as a context
manager. Exit status 77 means skipped (ctest SKIP_RETURN_CODE)."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ('Xvfb', 'openbox', 'wmctrl', 'xdotool', 'xclip', 'dbus-daemon', 'import')
ATSPI_LAUNCHER = '/usr/libexec/at-spi-bus-launcher'


def skip(why):
    print(f'skipped: {why}')
    sys.exit(SKIP)


def skip_unless_ready():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        skip('missing ' + ', '.join(missing))
    if not os.path.exists(ATSPI_LAUNCHER):
        skip('at-spi2-core missing')
    try:
        import pyatspi  # noqa: F401  (only checks that it is there)
    except ImportError:
        skip('python3-pyatspi missing')


def wait_until(condition, timeout=10.0, step=0.1):
    """Polls condition() until it returns something true; returns that, or None at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(step)


class Desktop:
    """One X display with a window manager and an accessibility bus, torn down on exit."""

    def __init__(self, width=1280, height=900, window_manager=True):
        self.size = (width, height)
        self.window_manager = window_manager
        self.children = []
        self.env = dict(os.environ)
        self.work = tempfile.mkdtemp(prefix='kestrin-desktop-')
        self.program = None

    # --- set-up and tear-down -------------------------------------------------------------
    def __enter__(self):
        self._start_display()
        self._start_session_bus()
        if self.window_manager:
            self._spawn(['openbox', '--sm-disable'])
            wait_until(lambda: self._run(['wmctrl', '-m'], check=False).returncode == 0, 10)
        return self

    def __exit__(self, *exc):
        self.stop_program()
        for p in reversed(self.children):
            try:
                p.terminate()
                p.wait(timeout=5)
            except Exception:
                p.kill()
        shutil.rmtree(self.work, ignore_errors=True)
        return False

    def _spawn(self, argv, **kw):
        p = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True, **kw)
        self.children.append(p)
        return p

    def _run(self, argv, check=True, input=None, timeout=20):
        return subprocess.run(argv, env=self.env, check=check, input=input, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def _start_display(self):
        r, w = os.pipe()
        w_, h_ = self.size
        p = subprocess.Popen(['Xvfb', '-displayfd', str(w), '-screen', '0', f'{w_}x{h_}x24',
                              '-nolisten', 'tcp'], pass_fds=(w,), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(w)
        self.children.append(p)
        number = b''
        while not number.endswith(b'\n'):
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        if not number.strip():
            skip('Xvfb does not start')
        self.env['DISPLAY'] = ':' + number.decode().strip()
        os.environ['DISPLAY'] = self.env['DISPLAY']

    def _start_session_bus(self):
        out = self._run(['dbus-daemon', '--session', '--fork', '--print-address=1',
                         '--print-pid=1']).stdout.decode().split()
        address, pid = out[0], int(out[1])
        self._bus_pid = pid
        self.env['DBUS_SESSION_BUS_ADDRESS'] = address
        os.environ['DBUS_SESSION_BUS_ADDRESS'] = address
        self.env.pop('AT_SPI_BUS_ADDRESS', None)
        self._spawn([ATSPI_LAUNCHER, '--launch-immediately'])
        time.sleep(0.5)

        class _Bus:  # ends the forked bus with the desktop
            def __init__(self, pid):
                self.pid = pid

            def terminate(self):
                os.kill(self.pid, signal.SIGTERM)

            def wait(self, timeout=None):
                return 0

            def kill(self):
                os.kill(self.pid, signal.SIGKILL)
        self.children.insert(0, _Bus(pid))

    # --- the program ----------------------------------------------------------------------
    def start_program(self, program, data_dir, args=(), extra_env=None):
        env = dict(self.env)
        # A runtime folder of this desktop's own: the program's one-instance lock lives there,
        # so that a program another test runs at the same time does not stop this one starting.
        runtime = os.path.join(self.work, 'runtime')
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update({'KESTRIN_DATA_DIR': data_dir, 'QT_QPA_PLATFORM': 'xcb', 'XDG_RUNTIME_DIR': runtime,
                    'QT_LINUX_ACCESSIBILITY_ALWAYS_ON': '1', 'QT_ACCESSIBILITY': '1',
                    'LANG': 'C.UTF-8'})
        env.update(extra_env or {})
        self.program_log = os.path.join(self.work, 'program.log')
        self.program = subprocess.Popen([program, *args], env=env, stdout=open(self.program_log, 'w'),
                                        stderr=subprocess.STDOUT, start_new_session=True)
        return self.program

    def program_running(self):
        return self.program is not None and self.program.poll() is None

    def stop_program(self):
        if self.program_running():
            self.program.terminate()
            try:
                self.program.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()

    # --- windows, by their titles as the window manager lists them -------------------------
    def window_titles(self):
        r = self._run(['wmctrl', '-l'], check=False)
        return [line.split(None, 3)[3] if len(line.split(None, 3)) > 3 else ''
                for line in r.stdout.decode(errors='replace').splitlines()]

    def wait_window(self, title, timeout=10):
        return wait_until(lambda: title in self.window_titles(), timeout)

    def wait_window_gone(self, title, timeout=10):
        return wait_until(lambda: title not in self.window_titles(), timeout)

    def wm_close(self, title):
        """Closes a window as its title bar's close button does (a WM_DELETE_WINDOW request)."""
        self._run(['wmctrl', '-c', title], check=False)

    def activate(self, title):
        self._run(['wmctrl', '-a', title], check=False)
        time.sleep(0.3)

    def key(self, *keys):
        """Types key names as xdotool knows them (Return, Escape, alt+F4, ctrl+v) to the focus."""
        self._run(['xdotool', 'key', '--delay', '60', *keys])
        time.sleep(0.2)

    def type_text(self, text):
        self._run(['xdotool', 'type', '--delay', '40', text])
        time.sleep(0.2)

    def click(self, x, y, button=1, repeat=1):
        self._run(['xdotool', 'mousemove', str(x), str(y), 'click', '--repeat', str(repeat), str(button)])
        time.sleep(0.2)

    def screenshot(self, path):
        self._run(['import', '-window', 'root', path])

    # --- the clipboard, as another program sees it -----------------------------------------
    def clipboard_targets(self):
        r = self._run(['xclip', '-selection', 'clipboard', '-o', '-t', 'TARGETS'], check=False)
        return r.stdout.decode(errors='replace').split()

    def clipboard_get(self, target='UTF8_STRING'):
        r = self._run(['xclip', '-selection', 'clipboard', '-o', '-t', target], check=False)
        return r.stdout

    def clipboard_set(self, data, target='UTF8_STRING'):
        """Owns the clipboard with one flavour until another program takes it (xclip forks)."""
        if isinstance(data, str):
            data = data.encode()
        subprocess.run(['xclip', '-selection', 'clipboard', '-t', target, '-i'], env=self.env,
                       input=data, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10)

    # --- controls, by their accessible names ------------------------------------------------
    def atspi(self):
        import pyatspi
        return pyatspi

    def _walk(self, acc, showing_only=False):
        """Every accessible under acc; with showing_only, not below one that is not showing
        (a hidden window's controls), which keeps a search quick."""
        stack = [acc]
        while stack:
            a = stack.pop()
            yield a
            if showing_only and a is not acc and not self._showing(a):
                continue
            try:
                n = a.childCount
            except Exception:
                continue
            for i in range(n - 1, -1, -1):
                try:
                    c = a.getChildAtIndex(i)
                except Exception:
                    continue
                if c is not None:
                    stack.append(c)

    def _showing(self, acc):
        try:
            return acc.getState().contains(self.atspi().STATE_SHOWING)
        except Exception:
            return False

    def _matches(self, acc, name, role, exact):
        try:
            n = acc.name or ''
            if not (n == name if exact else name in n):
                return False
            return (role is None or acc.getRoleName() == role) and self._showing(acc)
        except Exception:
            return False

    def controls(self, name, role=None, exact=True):
        desk = self.atspi().Registry.getDesktop(0)
        found = []
        for i in range(desk.childCount):
            app = desk.getChildAtIndex(i)
            if app is None:
                continue
            found += [a for a in self._walk(app, showing_only=True) if self._matches(a, name, role, exact)]
        return found

    def find(self, name, role=None, exact=True, timeout=10):
        hits = wait_until(lambda: self.controls(name, role, exact), timeout, 0.25)
        if not hits:
            raise AssertionError(f'no showing control named {name!r}' +
                                 (f' ({role})' if role else ''))
        return hits[0]

    def press(self, name, role=None, exact=True, timeout=10):
        acc = self.find(name, role, exact, timeout)
        act = acc.queryAction()
        names = [act.getName(i) for i in range(act.nActions)]
        for wanted in ('Press', 'press', 'click', 'Click', 'SetFocus'):
            if wanted in names:
                act.doAction(names.index(wanted))
                time.sleep(0.3)
                return acc
        raise AssertionError(f'{name!r} has no press action ({names})')

    def extents(self, acc):
        e = acc.queryComponent().getExtents(self.atspi().DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def click_control(self, name, role=None, exact=True, button=1):
        """Clicks the middle of a control with the real pointer, as a user does."""
        x, y, w, h = self.extents(self.find(name, role, exact))
        self.click(x + w // 2, y + h // 2, button)

    def tree(self):
        desk = self.atspi().Registry.getDesktop(0)
        lines = []
        for i in range(desk.childCount):
            app = desk.getChildAtIndex(i)
            for a in self._walk(app):
                try:
                    lines.append(f'{a.getRoleName()}: {a.name!r}' +
                                 ('' if self._showing(a) else ' (hidden)'))
                except Exception:
                    pass
        return '\n'.join(lines)


def check(condition, message):
    if not condition:
        raise AssertionError(message)
