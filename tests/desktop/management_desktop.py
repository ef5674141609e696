"""The management window on a desktop: a data folder holding given records, the program started
on it and the window opened from the main window's toolbar, as a user opens it."""
import os
import tempfile

from desktop import check, wait_until

TITLE = 'Kestrin 条码管理'


def records_file(data_dir):
    return os.path.join(data_dir, '记录资料', '条码档.zip')


def write_records(data_dir, records):
    """The records file as the program writes it: code page 936, seven quoted columns padded
    to twelve, then the count."""
    os.makedirs(os.path.join(data_dir, '记录资料'), exist_ok=True)
    os.makedirs(os.path.join(data_dir, '图形资料'), exist_ok=True)
    lines = []
    for columns in records:
        cells = list(columns) + [''] * (12 - len(columns))
        lines.append(','.join(f'"{c}"' for c in cells) + ',1\r\n')
    with open(records_file(data_dir), 'wb') as f:
        f.write(''.join(lines).encode('gbk'))


def read_barcodes(data_dir):
    with open(records_file(data_dir), 'rb') as f:
        text = f.read().decode('gbk')
    return [line.split(',', 1)[0].strip('"') for line in text.splitlines() if line]


def open_management(desk, records):
    """Starts the program on a fresh data folder holding records and opens the management
    window; returns the data folder."""
    data_dir = tempfile.mkdtemp(prefix='data-', dir=desk.work)
    write_records(data_dir, records)
    desk.start_program(os.environ['KESTRIN_PROGRAM'], data_dir)
    desk.press('专业版', timeout=20)  # the toolbar is the professional view's
    desk.press('条码管理')
    check(desk.wait_window(TITLE, 15), f'no management window: {desk.window_titles()}')
    # The list is read on the load timer's first tick.
    check(wait_until(lambda: desk.controls(records[0][0], exact=False), 10),
          'the records are not listed')
    return data_dir
