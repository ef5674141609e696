#!/usr/bin/env python3
"""The include checker on small made-up trees: each fault it must catch, and a clean tree."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).with_name('check_includes.py')
EDGES = 'common:\nengine: common\nstorage: common\n'


def run(files, edges=EDGES):
    """Runs the checker on a tree of {path under src/: text}; returns (exit status, output)."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root, 'src', name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding='utf-8')
        Path(root, 'edges.txt').write_text(edges, encoding='utf-8')
        done = subprocess.run([sys.executable, CHECKER, Path(root, 'src'), Path(root, 'edges.txt'), '--no-docs'],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


class CheckIncludes(unittest.TestCase):
    BASE = {'common/a.h': '', 'engine/b.h': '#include "common/a.h"\n', 'storage/c.h': '#include "common/a.h"\n'}

    def test_faults(self):
        cases = [
            ('an edge the table does not list, though no circle',
             {'engine/d.cpp': '#include "storage/c.h"\n'}, 'engine/d.cpp -> storage/c.h: engine/ may not include from storage/'),
            ('a folder missing from the table', {'page/e.h': '#include "common/a.h"\n'}, 'folder page/ is missing'),
            ('the core including the Qt layer',
             {'engine/f_window.h': '', 'engine/g.cpp': '#include "engine/f_window.h"\n'}, 'core file engine/g.cpp includes Qt layer'),
        ]
        for why, extra, expected in cases:
            with self.subTest(why):
                status, out = run({**self.BASE, **extra})
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)

    def test_a_tree_within_its_edges_passes(self):
        self.assertEqual(run(self.BASE), (0, ''))

    def test_a_circle_is_reported_even_when_the_table_allows_it(self):
        status, out = run({**self.BASE, 'common/h.h': '#include "engine/b.h"\n'},
                          edges='common: engine\nengine: common\nstorage: common\n')
        self.assertEqual(status, 1)
        self.assertIn('folders in a circle: common, engine', out)


if __name__ == '__main__':
    unittest.main()
