#!/usr/bin/env python3
"""Checks who includes whom against the table in HACKING.md.

Every C and C++ file of the repository's code folders is handed to the
compiler with the flags this build compiles its folder with, plus -MM -MG:
the compiler lists every project header the file reaches, directly or
through others. Each header reached must be one that the row of the file's
folder in HACKING.md's include table allows. A module (a file name without
its extension, in its folder) that reaches another module that reaches it
back is an include circle, which fails too.

Usage: include_rules.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import re
import shlex
import subprocess
import sys

FOLDERS = ["shell", "rules", "ui", "platform", "headless", "tests", "bench", "tools"]
GAME = ["shell", "rules", "ui", "platform", "headless"]  # compiled in every build
TABLE_START = "<!-- include rules -->"


def read_rules(hacking):
    """{folder: [allowed folder/ or file]} from the table after TABLE_START."""
    text = open(hacking, encoding="utf-8").read()
    if TABLE_START not in text:
        sys.exit(f"{hacking}: no include table (after {TABLE_START})")
    rules = {}
    for line in text.split(TABLE_START, 1)[1].splitlines()[3:]:
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        folders = re.findall(r"`([^`]+)`", cells[0])
        allowed = re.findall(r"`([^`]+)`", cells[1])
        for folder in folders:
            rules[folder.rstrip("/")] = allowed
    return rules


def allowed(rules, folder, header):
    """Whether the row of folder lists the header, its folder (`f/`: with its
    subfolders; `f/*`: its own headers alone), or any."""
    for a in rules[folder]:
        if a == "any" or header == a or (a.endswith("/") and header.startswith(a)):
            return True
        if a.endswith("/*") and os.path.dirname(header) == a[:-2]:
            return True
    return False


def row_of(rules, path):
    """The row of the file's own folder, else of the nearest folder above it."""
    folder = os.path.dirname(path)
    while folder and folder not in rules:
        folder = os.path.dirname(folder)
    return folder


def folder_flags(build, source):
    """The include and define flags each top folder's files are compiled with."""
    entries = json.load(open(os.path.join(build, "compile_commands.json")))
    flags = {}
    for e in entries:
        rel = os.path.relpath(e["file"], source)
        top = rel.split(os.sep)[0]
        if top in flags or top not in FOLDERS:
            continue
        words = e.get("arguments") or shlex.split(e["command"])
        keep = [w for w in words if w.startswith(("-I", "-D", "-isystem", "-std="))]
        # -isystem takes its folder as the next word
        for i, w in enumerate(words):
            if w == "-isystem" and i + 1 < len(words):
                keep += ["-isystem", words[i + 1]]
        flags[top] = (words[0], keep)
    return flags


def reached(compiler, flags, path, source, build):
    """The headers the file reaches, as the compiler's dependency listing gives them."""
    lang = "c" if path.endswith(".c") else "c++"
    opts = [f for f in flags if not (lang == "c" and f.startswith("-std=c++"))]
    run = subprocess.run([compiler, "-x", lang, *opts, "-MM", "-MG", path],
                         capture_output=True, text=True, cwd=source)
    if run.returncode != 0:
        sys.exit(f"cannot list the headers of {path}:\n{run.stderr}")
    words = run.stdout.replace("\\\n", " ").split(":", 1)[1].split()
    out = set()
    for w in words[1:]:
        full = os.path.normpath(os.path.join(source, w))
        rel = os.path.relpath(full, source)
        # Generated headers (in the build folder, or not found with -MG) by name.
        out.add(rel if not rel.startswith("..") and os.path.exists(full) and
                not full.startswith(os.path.abspath(build) + os.sep)
                else os.path.basename(w))
    out.discard(path)
    return out


def main():
    build, source = sys.argv[1], sys.argv[2]
    rules = read_rules(os.path.join(source, "HACKING.md"))
    flags = folder_flags(build, source)
    files = []
    for top in FOLDERS:
        for root, _, names in os.walk(os.path.join(source, top)):
            for n in sorted(names):
                if n.endswith((".cpp", ".h", ".c")):
                    files.append(os.path.relpath(os.path.join(root, n), source))
    failures = []
    reach = {}
    for path in files:
        top = path.split(os.sep)[0]
        if top not in flags:
            # The benchmarks and tools are built only in some configurations.
            if top in GAME:
                failures.append(f"{path}: no file of {top}/ is compiled in this build")
            continue
        compiler, opts = flags[top]
        reach[path] = reached(compiler, opts, path, source, build)
        # A subfolder without a row of its own (tests/unit/, ...) keeps the
        # row of the folder above it.
        rule_folder = row_of(rules, path)
        if not rule_folder:
            failures.append(f"{path}: HACKING.md's include table has no row for {top}/")
            continue
        for header in sorted(reach[path]):
            if not allowed(rules, rule_folder, header):
                failures.append(f"{path} reaches {header}, which {rule_folder}/ may not include")

    # Include circles between modules.
    module = lambda p: os.path.splitext(p)[0]
    edges = {}
    for path, headers in reach.items():
        for h in headers:
            if h in reach and module(h) != module(path):
                edges.setdefault(module(path), set()).add(module(h))
    for a in sorted(edges):
        for b in sorted(edges[a]):
            if a < b and a in edges.get(b, ()):
                failures.append(f"include circle: {a} and {b} reach each other")

    control = [h for h in reach.get("rules/play_turn.cpp", ()) if h.startswith("shell/")]
    if not control:
        failures.append("the listing found no shell/ header reached from rules/play_turn.cpp")
    for f in failures:
        print(f)
    if failures:
        print(f"{len(failures)} include rule failures (see the include table in HACKING.md)")
        return 1
    print(f"{len(reach)} files keep HACKING.md's include rules; no include circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
