#!/usr/bin/env python3
"""Checks docs/HACKING.md against the tree: every file or folder it names in backticks exists (a
name with * must match at least one file), and each glossary row's Chinese words appear in the
file that row names. Prints each fault and exits 1 on any."""
import re
import sys
from pathlib import Path

ROOTS = ('src/', 'tests/', 'bench/', 'app/', 'cmake/', 'scripts/', 'docs/', 'fuzz/', 'resources/')
ROOT_FILES = ('CMakeLists.txt', 'CMakePresets.json', '.clang-format', '.clang-tidy', 'README.md')
CODE = re.compile(r'`([^`\s]+)`')
GLOSSARY_ROW = re.compile(r'^\|\s*([^|]+?)\s*\|[^|]*\|\s*`([^`]+)`\s*\|\s*$')


def named_paths(text):
    for name in CODE.findall(text):
        if '<' not in name and (name.startswith(ROOTS) or name in ROOT_FILES):
            yield name


def path_faults(root: Path, text: str):
    faults = []
    for name in sorted(set(named_paths(text))):
        found = any(root.glob(name)) if '*' in name else (root / name).exists()
        if not found:
            faults.append(f'HACKING.md names {name}, which does not exist')
    return faults


def glossary_faults(root: Path, text: str):
    faults = []
    for line in text.splitlines():
        row = GLOSSARY_ROW.match(line)
        if not row or not (root / row.group(2)).is_file():
            continue
        words, file = row.group(1), row.group(2)
        source = (root / file).read_text(encoding='utf-8')
        for word in re.findall(r'[^\s/`]+', words):
            if word not in source:
                faults.append(f'HACKING.md glossary: {word} does not appear in {file}')
    return faults


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    text = (root / 'docs' / 'HACKING.md').read_text(encoding='utf-8')
    faults = path_faults(root, text) + glossary_faults(root, text)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
