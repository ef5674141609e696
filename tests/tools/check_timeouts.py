#!/usr/bin/env python3
"""Checks that every test ctest knows in the build folder given has a time limit of its own, so
that a test that hangs fails in minutes instead of stalling the run. Prints each test without
one and exits 1 on any."""
import json
import subprocess
import sys


def main(build: str) -> int:
    listing = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'],
                             check=True, capture_output=True, text=True).stdout
    tests = json.loads(listing)['tests']
    without = [t['name'] for t in tests
               if not any(p['name'] == 'TIMEOUT' and float(p['value']) > 0 for p in t.get('properties', []))]
    for name in without:
        print(f'{name}: no TIMEOUT')
    return 1 if without else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
