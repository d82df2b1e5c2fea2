#!/usr/bin/env python3
"""Fails when a probe of scripts/install-deps.sh asks for a program or file that its set does
not install.

install-deps.sh installs a set's Debian packages for whichever of its probes fail. A probe that
looks for something no package of its set brings fails again after the install, and then every
later `make run` or `make test` runs apt-get again. For each set (run; web: run and web; all: run,
web and all), each probe's programs, pkg-config modules, headers and files are found on this
machine, their owning Debian package looked up with dpkg, and that package must be one of the
set's packages, one they depend on (recursively, without recommends), or an essential package.

Needs a Debian system with the sets installed (`make test` installs them before the suites run);
elsewhere it says why and is skipped (exit 77).

Usage: check-probes.py INSTALL_DEPS_SH
"""

import functools
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys

SKIP = 77
NEED = re.compile(r'^\s*"([^"|]+)\|(.*)"\s*$')
ARRAY = re.compile(r"^(\w+)_needs=\($")
SETS = {"run": ("run",), "web": ("run", "web"), "all": ("run", "web", "all")}
# The probe's own shell words and helpers: not programs to look up.
SHELL_WORDS = {"!", "[", "]", "true", "false", "eval", "command"}
HELPERS = {"have_command", "have_module", "have_header"}


def read_needs(script):
    """{array name: [(package, probe)]} from the script's `NAME_needs=( "package|probe" ... )`."""
    arrays, current = {}, None
    with open(script, encoding="utf-8") as source:
        for line in source:
            if current is None:
                match = ARRAY.match(line.strip())
                if match:
                    current = match.group(1)
                    arrays[current] = []
                continue
            if line.strip() == ")":
                current = None
                continue
            match = NEED.match(line)
            if match:
                arrays[current].append((match.group(1), match.group(2)))
    return arrays


def probe_wants(probe):
    """What a probe looks for: [("program"|"module"|"header"|"file", name)]."""
    wants = []
    for segment in re.split(r"&&|\|\||\|", probe):
        words = shlex.split(segment)
        words = [word for word in words if not re.match(r"^\d*>", word)]
        if not words or words[0] in SHELL_WORDS:
            continue
        head, args = words[0], words[1:]
        if head == "have_command":
            wants.append(("program", args[0]))
        elif head == "have_module":
            wants += [("program", "pkg-config"), ("module", args[0])]
        elif head == "have_header":
            wants += [("program", "c++"), ("header", args[0])]
        else:
            wants.append(("program", head))
            if head in ("test", "ls"):
                wants += [("file", arg) for arg in args if arg.startswith("/")]
    return wants


def locate(kind, name):
    """The files on this machine that a want names (every program of that name on PATH)."""
    if kind == "program":
        if os.path.isabs(name):
            found = [name]
        else:
            folders = os.environ.get("PATH", "").split(os.pathsep)
            found = [os.path.join(folder, name) for folder in folders if folder]
        found = [path for path in found if os.path.isfile(path) and os.access(path, os.X_OK)]
        return list(dict.fromkeys(os.path.realpath(path) for path in found))
    if kind == "module":
        run = subprocess.run(["pkg-config", "--variable=pcfiledir", name], capture_output=True,
                             text=True, check=False)
        folder = run.stdout.strip()
        return [os.path.join(folder, name + ".pc")] if run.returncode == 0 and folder else []
    if kind == "header":
        run = subprocess.run(["c++", "-std=c++20", "-M", "-x", "c++", "-"],
                             input=f"#include <{name}>\n", capture_output=True, text=True,
                             check=False)
        paths = [word for word in run.stdout.replace("\\\n", " ").split()
                 if word.endswith(name)]
        return [os.path.realpath(paths[0])] if run.returncode == 0 and paths else []
    return [os.path.realpath(path) for path in sorted(glob.glob(name))]


@functools.cache
def owner(path):
    """The Debian package that ships a file, trying the path without /usr (merged /usr)."""
    candidates = [path]
    if path.startswith("/usr/"):
        candidates.append(path[len("/usr"):])
    else:
        candidates.append("/usr" + path)
    for candidate in candidates:
        run = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True,
                             check=False)
        if run.returncode == 0:
            return run.stdout.split(":", 1)[0].split(",")[0].strip()
    return None


def closure(packages):
    """The packages and everything they depend on, recursively, without recommends."""
    run = subprocess.run(["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
                          "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances",
                          *packages], capture_output=True, text=True, check=True)
    return {line.strip().strip("<>") for line in run.stdout.splitlines()
            if line and not line.startswith(" ")}


def essential():
    run = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Essential}\n"],
                         capture_output=True, text=True, check=True)
    return {line.split()[0] for line in run.stdout.splitlines() if line.endswith(" yes")}


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("dpkg", "dpkg-query", "apt-cache"):
        if not shutil.which(tool):
            print(f"skipped: no {tool} here (the probes are checked on Debian)")
            return SKIP
    arrays = read_needs(sys.argv[1])
    for part in ("run", "web", "all"):
        if not arrays.get(part):
            print(f"{sys.argv[1]}: no {part}_needs list found", file=sys.stderr)
            return 2
    always = essential()
    faults = []
    for set_name, parts in SETS.items():
        needs = [need for part in parts for need in arrays[part]]
        brought = closure([package for package, _ in needs]) | always
        for package, probe in needs:
            for kind, name in dict.fromkeys(probe_wants(probe)):
                paths = locate(kind, name)
                if not paths:
                    faults.append(f"{set_name}: {package}: the probe's {kind} {name} is not on "
                                  "this machine (run scripts/install-deps.sh all first)")
                    continue
                # A copy from outside Debian (a Python of the user's own, say) tells nothing of
                # the packages; a Debian copy from the set is what a bare system gets.
                owned = {path: owner(path) for path in paths if owner(path)}
                if owned and not any(shipped_by in brought for shipped_by in owned.values()):
                    path, shipped_by = next(iter(owned.items()))
                    faults.append(f"{set_name}: {package}: the probe asks for {kind} {name} "
                                  f"({path}, from {shipped_by}), which the {set_name} set does "
                                  "not install")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"every probe of {', '.join(SETS)} finds only what its set installs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
