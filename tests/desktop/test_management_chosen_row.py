"""The record a user highlights is the one the tools act on: a click on one record, the arrow
key down to the next, and 删除 removes that next record from the file, not the clicked one."""
import sys

from desktop import Desktop, check, skip_unless_ready, wait_until
from management_desktop import open_management, read_barcodes

RECORDS = [('A1', '甲'), ('B2', '乙'), ('C3', '丙')]


def question_text(desk):
    return ' '.join(a.name for a in desk.controls('确定删除', 'label', exact=False))


def main():
    skip_unless_ready()
    with Desktop() as desk:
        data_dir = open_management(desk, RECORDS)
        desk.click_control('C3', exact=False)  # newest first: C3 is the first record line
        desk.key('Down')                        # B2 is highlighted
        desk.click_control('删除')
        yes = wait_until(lambda: desk.controls('是(Y)') or desk.controls('Yes'), 10)
        check(yes, 'no question before the deletion')
        check('B2' in question_text(desk), 'the question is not about B2')
        desk.click_control(yes[0].name)
        check(wait_until(lambda: read_barcodes(data_dir) == ['A1', 'C3'], 10),
              f'the file holds {read_barcodes(data_dir)}, not A1 and C3')
        check(desk.program_running(), 'the program ended')
    print('ok')


if __name__ == '__main__':
    sys.exit(main())
