#!/usr/bin/env python3
"""Fails on an include that goes up or sideways between modules.

The modules and the modules each may include are the table in docs/architecture.md; a
module may include itself and everything below it, that is every module it reaches through
the table. A module's internal/ headers are for the platform's own modules only. Prints one
line per wrong include (file, line and edge) and exits 1 when there is any.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ROW = re.compile(r"^\|\s*`([\w/]+)`\s*\|([^|]*)\|")
SOURCES = (".h", ".cpp")


def read_table(document):
    """The allowed edges: module -> the modules it names, from the table's rows."""
    edges = {}
    for line in document.read_text(encoding="utf-8").splitlines():
        row = ROW.match(line)
        if row:
            edges[row.group(1)] = re.findall(r"`([\w/]+)`", row.group(2))
    for module, below in edges.items():
        for name in below:
            if name not in edges:
                raise SystemExit(f"{document}: {module} names {name}, which has no row")
    return edges


def below(edges):
    """Every module each module reaches through the table."""
    reach = {}

    def visit(module, path):
        if module in reach:
            return reach[module]
        if module in path:
            raise SystemExit(f"the table goes round: {' -> '.join(path + [module])}")
        found = set()
        for name in edges[module]:
            found.add(name)
            found |= visit(name, path + [module])
        reach[module] = found
        return found

    for module in edges:
        visit(module, [])
    return reach


def module_of(path, modules):
    """The longest module whose folder holds this path, or None."""
    best = None
    for module in modules:
        if path == module or path.startswith(module + "/"):
            if best is None or len(module) > len(best):
                best = module
    return best


def check(root, edges):
    reach = below(edges)
    problems = []
    for module in sorted(edges):
        folder = root / module
        if not folder.is_dir():
            continue
        for file in sorted(folder.rglob("*")):
            if file.suffix not in SOURCES:
                continue
            source = file.relative_to(root).as_posix()
            if module_of(source, edges) != module:
                continue
            for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                target = found.group(1)
                to = module_of(target, edges)
                if to is None:
                    continue
                if "/internal/" in target and not module.startswith("platform/"):
                    problems.append(f"{source}:{number}: {module} -> {to}: {target} is internal to the platform")
                elif to != module and to not in reach[module]:
                    problems.append(f"{source}:{number}: {module} -> {to} is not an allowed edge ({target})")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--table", type=pathlib.Path, help="default: docs/architecture.md under the root")
    args = parser.parse_args()
    edges = read_table(args.table or args.root / "docs" / "architecture.md")
    problems = check(args.root, edges)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-includes: {len(problems)} include(s) against the layers in docs/architecture.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
