#!/usr/bin/env python3
"""Checks the include graph of src/: each folder includes only from the folders cmake/folder_edges.txt
allows it, folders depend on each other one way (no circle), and the domain core never includes
a file of the Qt layer. The folder table in README.md and docs/HACKING.md is written from the
same file (--write-docs) and must match it. Prints each fault and exits 1 on any."""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
QT_NAME = re.compile(r'_(window|panel|widget|view)\.(h|cpp)$')
TABLE_BEGIN = '<!-- folder table: written by tests/tools/check_includes.py --write-docs -->'
TABLE_END = '<!-- end of folder table -->'
DOCS = ('README.md', 'docs/HACKING.md')


def is_qt_layer(path: str) -> bool:
    return path.startswith('platform/') or QT_NAME.search(path) is not None


def includes(src: Path):
    for file in sorted(src.rglob('*')):
        if file.suffix not in ('.h', '.cpp'):
            continue
        rel = file.relative_to(src).as_posix()
        for line in file.read_text(encoding='utf-8').splitlines():
            m = INCLUDE.match(line)
            if m and (src / m.group(1)).exists():
                yield rel, m.group(1)


def cycles(graph):
    """The strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                out.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def read_edges(path: Path):
    """The allowed edges, folder -> folders it may include, in the file's order (lowest first)."""
    edges = {}
    for line in path.read_text(encoding='utf-8').splitlines():
        line = line.split('#', 1)[0].strip()
        if line:
            folder, _, allowed = line.partition(':')
            edges[folder.strip()] = allowed.split()
    return edges


def folder_table(edges) -> str:
    """The table the documents show: the top layer first, each folder with what it may include."""
    width = max(len(f) for f in edges) + 2
    rows = [f'    {"folder".ljust(width)}may include'] + [
        f'    {f.ljust(width)}{" ".join(edges[f]) or "(nothing)"}' for f in reversed(list(edges))]
    return '\n'.join([TABLE_BEGIN, ''] + rows + ['', TABLE_END])


def with_table(text: str, table: str):
    """The document with its folder table replaced, or None when it has no table markers."""
    start, end = text.find(TABLE_BEGIN), text.find(TABLE_END)
    if start < 0 or end < start:
        return None
    return text[:start] + table + text[end + len(TABLE_END):]


def edge_faults(graph, edges, why, src: Path):
    faults = [f'folder {folder}/ is missing from the table of allowed folder edges'
              for folder in sorted(p.name for p in src.iterdir() if p.is_dir()) if folder not in edges]
    for here in sorted(graph):
        for there in sorted(graph[here] - set(edges.get(here, ()))):
            faults.append(f'{why[(here, there)]}: {here}/ may not include from {there}/')
    return faults


def doc_faults(root: Path, table: str, write: bool):
    faults = []
    for name in DOCS:
        doc = root / name
        text = doc.read_text(encoding='utf-8') if doc.exists() else ''
        updated = with_table(text, table)
        if updated is None:
            faults.append(f'{name} has no folder table')
        elif updated != text:
            if write:
                doc.write_text(updated, encoding='utf-8')
            else:
                faults.append(f'{name}: its folder table differs from cmake/folder_edges.txt (run with --write-docs)')
    return faults


def main() -> int:
    paths = [a for a in sys.argv[1:] if not a.startswith('--')]
    src = Path(paths[0]) if paths else Path(__file__).resolve().parents[2] / 'src'
    root = src.resolve().parent
    edges = read_edges(Path(paths[1]) if len(paths) > 1 else root / 'cmake' / 'folder_edges.txt')
    graph, faults, why = {}, [], {}
    for file, target in includes(src):
        here, there = file.split('/')[0], target.split('/')[0]
        if not is_qt_layer(file) and is_qt_layer(target):
            faults.append(f'core file {file} includes Qt layer file {target}')
        if here != there:
            graph.setdefault(here, set()).add(there)
            why.setdefault((here, there), f'{file} -> {target}')
    faults += edge_faults(graph, edges, why, src)
    for component in cycles(graph):
        cycle_edges = [why[(a, b)] for a in component for b in component if (a, b) in why]
        faults.append('folders in a circle: ' + ', '.join(component) + '\n    ' + '\n    '.join(cycle_edges))
    if '--no-docs' not in sys.argv:
        faults += doc_faults(root, folder_table(edges), '--write-docs' in sys.argv)
    for fault in faults:
        print(fault)
    if '--graph' in sys.argv:
        for folder in sorted(graph):
            print(f'{folder} -> {", ".join(sorted(graph[folder]))}')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
