"""Data folders beside the program that the user cannot write: the program says so once at
start and offers to copy them into the user's data folder; after the copy it starts on the copy
without asking again. The folder is made read-only by a read-only mount in a namespace of the
test's own, which stops even the superuser the tests run as."""
import os
import shutil
import subprocess
import tempfile

from desktop import Desktop, check, skip, skip_unless_ready, wait_until

skip_unless_ready()
if subprocess.run(['unshare', '-rm', 'true'], capture_output=True).returncode != 0:
    skip('no user and mount namespaces here')

RECORD = '"RO-1","箱子","","","","","","","","","","",1\r\n'.encode('cp936')
READ_ONLY_START = ('mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 90\n'
                   'touch "$1/记录资料/probe" 2>/dev/null && exit 91\n'
                   'exec "$1/kestrin"')

work = tempfile.mkdtemp(prefix='kestrin-ro-')
try:
    program = os.path.join(work, 'program')
    home = os.path.join(work, 'home')
    os.makedirs(os.path.join(program, '记录资料'))
    os.makedirs(os.path.join(program, '图形资料'))
    os.makedirs(home)
    shutil.copy(os.environ['KESTRIN_PROGRAM'], program)
    with open(os.path.join(program, '记录资料', '条码档.zip'), 'wb') as f:
        f.write(RECORD)
    copy = os.path.join(home, 'Kestrin Vorlana', '记录资料', '条码档.zip')
    env = {'KESTRIN_DATA_DIR': '', 'HOME': home, 'XDG_DATA_HOME': home}

    def start(d):
        d.start_program('unshare', '', ['-rm', 'sh', '-c', READ_ONLY_START, 'sh', program], env)

    with Desktop() as d:
        start(d)
        check(d.wait_window('资料夹提示', 20), f'no question at start: {d.window_titles()}')
        text = d.find('无法写入', exact=False)
        check(program in (text.name or ''), f'the question does not name the folder: {text.name!r}')
        d.activate('资料夹提示')
        d.key('alt+y')
        check(d.wait_window('Kestrin Vorlana', 20), f'no main window after the copy: {d.window_titles()}')
        check(wait_until(lambda: os.path.exists(copy), 5), 'no copy in the user\'s data folder')
        with open(copy, 'rb') as f:
            check(f.read() == RECORD, 'the copy differs from the records beside the program')
        d.stop_program()

        # The next start uses the copy and asks nothing.
        start(d)
        check(d.wait_window('Kestrin Vorlana', 20), f'no main window: {d.window_titles()}')
        check('资料夹提示' not in d.window_titles(), 'asked again after the copy')
        check(d.program_running(), 'the program ended')
    print('ok')
finally:
    shutil.rmtree(work, ignore_errors=True)
