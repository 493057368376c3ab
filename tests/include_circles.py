#!/usr/bin/env python3
"""Fails when the units of engine/, platform/ or ui/ include one another in a circle.

A unit is a path without its extension: a .cpp and the .h beside it with the same name are one
unit, so a.cpp including b.h while b.cpp includes a.h is a circle, as a levelization check counts
it. Only `#include "..."` lines count, and only includes of files inside the checked folders.

  include_circles.py ROOT        checks ROOT/engine, ROOT/platform and ROOT/ui
  include_circles.py --self-test checks that a made-up circle is caught and a line is not
"""

import pathlib
import re
import sys
import tempfile

CHECKED_FOLDERS = ("engine", "platform", "ui")
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def include_graph(root):
    """Each unit's includes of other units, with the file and line that make each tie."""
    files = sorted(
        path
        for folder in CHECKED_FOLDERS
        for path in (root / folder).rglob("*")
        if path.suffix in SOURCE_SUFFIXES and path.is_file()
    )
    known = {path.resolve() for path in files}
    graph = {}
    for path in files:
        unit = path.relative_to(root).with_suffix("").as_posix()
        ties = graph.setdefault(unit, {})
        for name in INCLUDE_LINE.findall(path.read_text(encoding="utf-8")):
            for candidate in (root / name, path.parent / name):
                if candidate.resolve() in known:
                    target = candidate.resolve().relative_to(root.resolve())
                    target_unit = target.with_suffix("").as_posix()
                    if target_unit != unit:
                        ties.setdefault(target_unit, f'{path.relative_to(root)}: #include "{name}"')
                    break
    return graph


def circles(graph):
    """The groups of units that reach one another (Tarjan's strongly connected components)."""
    order, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(unit):
        order[unit] = low[unit] = len(order)
        stack.append(unit)
        on_stack.add(unit)
        for target in graph.get(unit, {}):
            if target not in order:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], order[target])
        if low[unit] == order[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(max(1000, 4 * len(graph)))
    for unit in sorted(graph):
        if unit not in order:
            visit(unit)
    return found


def one_round(graph, group):
    """A shortest way from the group's first unit back to itself, inside the group."""
    start, members = group[0], set(group)
    came_from = {}
    frontier = [start]
    while frontier:
        next_frontier = []
        for unit in frontier:
            for target in sorted(graph[unit]):
                if target not in members:
                    continue
                if target == start:
                    path = [unit]
                    while path[-1] != start:
                        path.append(came_from[path[-1]])
                    path.reverse()
                    return path + [start]
                if target not in came_from:
                    came_from[target] = unit
                    next_frontier.append(target)
        frontier = next_frontier
    return [start]


def report(graph, found):
    for group in found:
        print(f"include circle of {len(group)} units: {', '.join(group)}")
        path = one_round(graph, group)
        for unit, target in zip(path, path[1:]):
            print(f"  {unit} -> {target}   ({graph[unit][target]})")


def check(root):
    graph = include_graph(root)
    found = circles(graph)
    report(graph, found)
    if not found:
        print(f"no include circle among {len(graph)} units")
    return not found


def self_test():
    cases = [
        # (what it is, files, whether the check passes)
        ("a .cpp and a .h counted as one unit",
         {"engine/a.h": "", "engine/a.cpp": '#include "engine/b.h"\n',
          "engine/b.h": "", "engine/b.cpp": '#include "engine/a.h"\n'}, False),
        ("a circle through a folder below",
         {"ui/x.h": '#include "ui/qt/y.h"\n', "ui/qt/y.cpp": '#include "ui/x.h"\n',
          "ui/qt/y.h": ""}, False),
        ("a line of includes",
         {"engine/a.cpp": '#include "engine/a.h"\n#include "platform/b.h"\n', "engine/a.h": "",
          "platform/b.h": '#include <vector>\n#include "platform/c.h"\n', "platform/c.h": ""},
         True),
    ]
    failed = False
    for name, files, passes in cases:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for relative, text in files.items():
                (root / relative).parent.mkdir(parents=True, exist_ok=True)
                (root / relative).write_text(text, encoding="utf-8")
            print(f"-- {name}")
            if check(root) != passes:
                print(f"SELF-TEST FAILED: {name}: expected the check to "
                      f"{'pass' if passes else 'fail'}")
                failed = True
    return not failed


def main(arguments):
    if arguments == ["--self-test"]:
        return 0 if self_test() else 1
    if len(arguments) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    return 0 if check(pathlib.Path(arguments[0])) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
