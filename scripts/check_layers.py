#!/usr/bin/env python3
"""Keeps the layers of the source tree: reads the #include lines of the product sources and fails on
an include from a lower layer into a higher one, and on a circle between folders.

    check_layers.py [SOURCE_DIR]            check; exit status 1 and one line per fault
    check_layers.py [SOURCE_DIR] --circles  also print the largest circle between files (a header
                                            and its source counted as one component)

Tests, benchmarks and fuzz targets may include anything and are not read. An include that names no
file of the tree (Qt, the standard library, generated headers) is not followed.
"""

import os
import re
import sys
from collections import defaultdict

# The layers, lowest first. A file may include files of its own layer and of the layers below it.
# Each entry names the folders (relative to the source root) that make up the layer; a file belongs
# to the longest folder that holds it.
LAYERS = [
    ("common", ["common"]),
    ("goodform", ["ferrolink/goodform"]),
    ("ferrolink", ["ferrolink"]),
    ("platform", ["platform"]),
    ("libraries", ["quillet", "cadrell", "seamwick", "grevalin", "colorimeter", "mirava"]),
    ("services", ["app/ProjectClient", "app/device"]),
    ("shell", ["app/shell"]),
    ("pages", ["app/calibration", "app/cards", "app/connection", "app/gap", "app/guide", "app/hdmi",
               "app/monitor", "app/screen", "app/upgrade"]),
    ("main", ["app/main", "app/manual", "hobrel"]),
]

# Includes into a higher layer the check lets pass, each with its reason: (including file, included
# file) -> reason. One whose file is there but no longer makes the include is a fault: it would let
# the next such include pass unseen.
ALLOWED_UPWARD = {}

# Circles between folders of one layer the check lets pass, each with its reason.
KNOWN_CIRCLES = [
    ({"app/calibration", "app/connection"},
     "the calibration pages fill the operating instructions' connection from the connection diagram, "
     "and the connection page takes wiring changes to the calibration manager"),
]

# Folders never read: tests, benchmarks, fuzz targets and what the build writes.
SKIPPED_PARTS = {"tests", "fuzz", "bench", "cmake", ".git", "resources", "scripts"}
SOURCE_SUFFIXES = (".h", ".hpp", ".hxx", ".inl", ".cpp", ".cc", ".cxx", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """(rank, layer name, folder) of a file path relative to the root, or None outside every layer."""
    best = None
    for rank, (name, folders) in enumerate(LAYERS):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best[2]):
                    best = (rank, name, folder)
    return best


def folder_of(path):
    """The folder a circle is counted between: the layer folder that holds the file (the platform
    stand-ins, one simulated wall behind them, count as one)."""
    return layer_of(path)[2]


def product_sources(root):
    for directory, subdirs, files in os.walk(root):
        rel_dir = os.path.relpath(directory, root)
        rel_dir = "" if rel_dir == "." else rel_dir
        subdirs[:] = sorted(d for d in subdirs
                            if d not in SKIPPED_PARTS and not d.startswith("build")
                            and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = f"{rel_dir}/{name}" if rel_dir else name
                if layer_of(path) is not None:
                    yield path


class Tree:
    def __init__(self, root):
        self.root = root
        self.files = list(product_sources(root))
        self.by_name = defaultdict(list)
        for path in self.files:
            self.by_name[os.path.basename(path)].append(path)

    def resolve(self, includer, spelling, quoted):
        """The tree file an include names, or None. A quoted include looks beside its file first;
        otherwise the file whose path ends with the spelling, where a spelling that climbs ("../")
        counts from any include folder, so by what follows the climb. Where several files match,
        the one of the highest layer counts (which one the compiler takes depends on the include
        folders, and a check must not take the harmless one); within a layer, the one nearest the
        includer."""
        spelling = os.path.normpath(spelling)
        if quoted:
            beside = os.path.normpath(os.path.join(os.path.dirname(includer), spelling))
            if beside in self.by_name.get(os.path.basename(spelling), []):
                return beside
        parts = spelling.split("/")
        while parts and parts[0] == "..":
            parts.pop(0)
        tail = "/".join(parts)
        candidates = [p for p in self.by_name.get(os.path.basename(spelling), [])
                      if p == tail or p.endswith("/" + tail)]
        if not candidates:
            return None

        def shared(path):
            return len(os.path.commonprefix([path.split("/"), includer.split("/")]))
        return max(candidates, key=lambda p: (layer_of(p)[0], shared(p), -len(p)))

    def includes(self):
        """(includer, line number, spelling, included file) for every include of a tree file."""
        for path in self.files:
            with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = self.resolve(path, match.group(2), match.group(1) == '"')
                    if target is not None and target != path:
                        yield path, number, match.group(2), target


def strongly_connected(nodes, edges):
    """Tarjan's components of the graph, each a sorted list, larger than one node."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter[0]
                    counter[0] += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(edges.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def check(root, show_circles=False, out=sys.stdout):
    tree = Tree(root)
    faults = []
    folder_edges = defaultdict(dict)
    component_edges = defaultdict(set)
    allowed_met = set()
    for includer, number, spelling, target in tree.includes():
        component_edges[os.path.splitext(includer)[0]].add(os.path.splitext(target)[0])
        low, high = layer_of(includer), layer_of(target)
        if (includer, target) in ALLOWED_UPWARD:
            allowed_met.add((includer, target))
            continue
        if high[0] > low[0]:
            faults.append(f"{includer}:{number}: includes \"{spelling}\" of layer {high[1]} "
                          f"({target}) from the lower layer {low[1]}")
        source_folder, target_folder = folder_of(includer), folder_of(target)
        if source_folder != target_folder:
            folder_edges[source_folder].setdefault(target_folder, f"{includer}:{number}")

    present = set(tree.files)
    for includer, target in sorted(set(ALLOWED_UPWARD) - allowed_met):
        if includer in present:
            faults.append(f"{includer}: no longer includes {target}: remove its exception")

    folders = set(folder_edges) | {t for targets in folder_edges.values() for t in targets}
    for circle in strongly_connected(folders, folder_edges):
        if any(set(circle) == folders for folders, _ in KNOWN_CIRCLES):
            continue
        links = [f"{source} -> {target} ({where})" for source in circle
                 for target, where in sorted(folder_edges[source].items()) if target in circle]
        faults.append("circle between folders " + ", ".join(circle) + ": " + "; ".join(links))

    for fault in faults:
        print(fault, file=out)

    if show_circles:
        components = {os.path.splitext(p)[0] for p in tree.files}
        circles = strongly_connected(components, component_edges)
        largest = max(circles, key=len, default=[])
        files = [p for p in tree.files if os.path.splitext(p)[0] in set(largest)]
        print(f"largest circle between files: {len(largest)} components, {len(files)} files; "
              f"{len(circles)} circles in all", file=out)
        for component in largest:
            print("    " + component, file=out)
    if not faults:
        print(f"layers kept: {len(tree.files)} files read", file=out)
    return not faults


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    return 0 if check(os.path.abspath(root), "--circles" in argv) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
