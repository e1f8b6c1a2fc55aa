#!/usr/bin/env python3
"""Checks that includes and library links run one way through the layers, and that no libraries form a cycle.

Layers, lowest first: engine/, game/framework (the base), the subsystems game/<name>, game/screens,
then app/ and tests/support. A file may include its own layer or a lower one; subsystems may use
one another as long as neither the links nor the includes between them form a cycle.

Usage: check_layers.py ROOT LINKS
  ROOT   the source tree whose engine/, game/ and app/ files are read
  LINKS  one line per library: name|source folder relative to ROOT|dependencies separated by ';'
"""
import os
import re
import sys

SOURCE_DIRS = ("engine", "game", "app")
EXTENSIONS = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

ENGINE, BASE, SUBSYSTEM, SCREENS, TOP = range(5)
LAYER_NAMES = {ENGINE: "the engine", BASE: "the base", SUBSYSTEM: "a subsystem", SCREENS: "the screens",
               TOP: "app or test support"}


def layer_of(path):
    """The layer of a path relative to the root, or None outside the layered folders."""
    parts = path.replace("\\", "/").split("/")
    if parts[0] == "engine":
        return ENGINE
    if parts[0] == "game" and len(parts) > 2:
        if parts[1] == "framework":
            return BASE
        if parts[1] == "screens":
            return SCREENS
        return SUBSYSTEM
    if parts[0] == "app" or parts[:2] == ["tests", "support"]:
        return TOP
    return None


def game_folder(path):
    """game/<name> for a file under a game folder, else None."""
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "game" and len(parts) > 2 else None


def read_includes(root):
    """(file, line number, included path) for every quoted include under the layered folders."""
    found = []
    for top in SOURCE_DIRS:
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for name in sorted(files):
                if not name.endswith(EXTENSIONS):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace("\\", "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        local = os.path.join(os.path.dirname(rel), target)
                        if os.path.exists(os.path.join(root, local)):
                            target = os.path.normpath(local).replace("\\", "/")
                        found.append((rel, number, target))
    return found


def read_links(path):
    """{library: (source folder, [dependencies])} from the links file."""
    links = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, folder, deps = (line.split("|") + ["", ""])[:3]
            links[name] = (folder, [d for d in deps.split(";") if d])
    return links


def allowed(source, target):
    """Whether a file of layer `source` may use one of layer `target`."""
    return target <= source


def find_cycles(graph):
    """Each cycle of the directed graph {node: [nodes]} once, as a list starting at its smallest node."""
    cycles = set()
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                loop = path[path.index(nxt):]
                start = loop.index(min(loop))
                cycles.add(tuple(loop[start:] + loop[:start]))
            elif nxt not in state:
                visit(nxt, path)
        path.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [])
    return sorted(list(c) for c in cycles)


def check_includes(includes):
    problems = []
    folder_graph = {}
    for source, number, target in includes:
        s, t = layer_of(source), layer_of(target)
        if s is None or t is None:
            continue
        if not allowed(s, t):
            problems.append(f"{source}:{number}: includes {target}: {LAYER_NAMES[s]} may not include "
                            f"{LAYER_NAMES[t]}")
            continue
        # Only subsystems of one layer can close a loop through allowed includes.
        a, b = game_folder(source), game_folder(target)
        if a and b and a != b:
            folder_graph.setdefault(a, set()).add(b)
    for cycle in find_cycles({k: sorted(v) for k, v in folder_graph.items()}):
        problems.append("include cycle between game folders: " + " -> ".join(cycle + [cycle[0]]))
    return problems


def check_links(links):
    problems = []
    graph = {}
    for name, (folder, deps) in sorted(links.items()):
        seen = set()
        for dep in deps:
            if dep in seen:
                problems.append(f"{name} names {dep} twice")
            seen.add(dep)
            if dep not in links:
                continue
            s, t = layer_of(folder + "/x"), layer_of(links[dep][0] + "/x")
            if s is not None and t is not None and not allowed(s, t):
                problems.append(f"{name} links {dep}: {LAYER_NAMES[s]} may not link {LAYER_NAMES[t]}")
                continue
            graph.setdefault(name, []).append(dep)
    for cycle in find_cycles(graph):
        problems.append("link cycle: " + " -> ".join(cycle + [cycle[0]]))
    return problems


def check(root, links_file):
    return check_includes(read_includes(root)) + check_links(read_links(links_file))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(argv[1], argv[2])
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layering problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
