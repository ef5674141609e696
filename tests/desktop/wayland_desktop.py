"""A Wayland compositor (weston) for the desktop tests: headless, or nested in an X display so
that xdotool's pointer reaches it, the program started on Qt's wayland platform, screenshots
through weston-screenshooter and the place of a colour in them. Skips (77) where weston or
Qt's wayland platform is missing or weston does not start."""
import glob
import os
import shutil
import subprocess
import tempfile
import time

from desktop import skip, wait_until

TOOLS = ('weston', 'weston-screenshooter', 'convert')
QT_WAYLAND_PLUGIN = '/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so'
SOCKET = 'kestrin-wayland'
# weston.ini: no panel, a grey background unlike any colour of ours, and no on-screen keyboard
# popping up over the program when a text box takes the focus.
WESTON_INI = '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff808080\n[input-method]\npath=\n'


def skip_unless_ready():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        skip('missing ' + ', '.join(missing))
    if not os.path.exists(QT_WAYLAND_PLUGIN):
        skip("Qt's wayland platform (qt6-wayland) missing")


class Weston:
    """weston with one output of the given size; backend 'headless' or 'x11' (DISPLAY set)."""

    def __init__(self, backend='headless', width=1024, height=768, env=None):
        self.backend, self.size = backend, (width, height)
        self.work = tempfile.mkdtemp(prefix='kestrin-wayland-')
        self.runtime = os.path.join(self.work, 'runtime')
        os.makedirs(self.runtime, mode=0o700)
        self.env = dict(env or os.environ)
        self.env.update({'XDG_RUNTIME_DIR': self.runtime, 'WAYLAND_DISPLAY': SOCKET})
        self.children = []
        self.program = None

    def __enter__(self):
        ini = os.path.join(self.work, 'weston.ini')
        with open(ini, 'w') as f:
            f.write(WESTON_INI)
        # --debug lets weston-screenshooter take the screen without asking.
        argv = ['weston', f'--backend={self.backend}-backend.so', '--use-pixman', '--debug', f'--config={ini}',
                f'--socket={SOCKET}', f'--width={self.size[0]}', f'--height={self.size[1]}', '--idle-time=0']
        self.children.append(subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                              start_new_session=True))
        if not wait_until(lambda: os.path.exists(os.path.join(self.runtime, SOCKET)) and self._shell_ready(), 15):
            self.__exit__()
            skip(f'weston ({self.backend}) does not start')
        return self

    def _shell_ready(self):
        return self.screenshot(os.path.join(self.work, 'ready.png'))

    def __exit__(self, *exc):
        for p in [self.program] + list(reversed(self.children)):
            if p is not None and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.work, ignore_errors=True)
        return False

    def start_program(self, program, data_dir):
        env = dict(self.env, KESTRIN_DATA_DIR=data_dir, QT_QPA_PLATFORM='wayland', LANG='C.UTF-8')
        env.pop('DISPLAY', None)  # nothing may fall back to X
        self.stderr_path = os.path.join(self.work, 'program.err')
        self.program = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(self.stderr_path, 'w'), start_new_session=True)
        return self.program

    def program_running(self):
        return self.program is not None and self.program.poll() is None

    def program_stderr(self):
        with open(self.stderr_path, encoding='utf-8', errors='replace') as f:
            return f.read()

    def screenshot(self, path):
        """The whole output as a PNG at path; whether weston gave one."""
        shots = os.path.join(self.work, 'shots')
        os.makedirs(shots, exist_ok=True)
        for old in glob.glob(os.path.join(shots, '*.png')):
            os.remove(old)
        done = subprocess.run(['weston-screenshooter'], env=self.env, cwd=shots, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=20, check=False)
        taken = glob.glob(os.path.join(shots, '*.png'))
        if done.returncode != 0 or not taken:
            return False
        shutil.move(taken[0], path)
        return True


def colour_box(png, rgb):
    """The box (left, top, width, height) around every pixel of exactly this colour, or None."""
    colour = 'rgb({},{},{})'.format(*rgb)
    out = subprocess.run(['convert', png, '-fill', 'black', '+opaque', colour, '-format', '%@', 'info:'],
                         capture_output=True, text=True, check=True).stdout.strip()
    size, _, rest = out.partition('+')
    width, height = (int(v) for v in size.split('x'))
    left, top = (int(v) for v in rest.split('+'))
    return (left, top, width, height) if width > 1 and height > 1 else None


def wait_for_colour(weston, rgb, timeout=15):
    """Screenshots until the colour shows; its box, or None."""
    shot = os.path.join(weston.work, 'wait.png')

    def seen():
        return weston.screenshot(shot) and colour_box(shot, rgb)
    return wait_until(seen, timeout, step=0.5)
