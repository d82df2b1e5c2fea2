#!/usr/bin/env python3
"""Fails when a source file includes a header its layer may not use.

The layers, from the bottom: engine/core; engine/{nodes,actions,render,storage,audio};
engine/director; engine/backend/* (sdl for the desktop, web for the browser); platform; game;
runtime. Each may use what lies below it, with these exceptions: platform knows nothing of
screens or backends, and the game talks to the engine's interface only, never to a backend or
SDL.

Inside the runtime the one game session sits below the desktop, the browser and the phone: the
session uses no backend and no runtime around it, and no runtime uses another's folder.

Inside the game the floors, from the bottom: data; services; dialogs; the screens; app. A floor
uses only those below it, and a screen uses no other screen except for the dialogs it opens
over itself (SCREEN_DIALOGS).

Usage: check-includes.py SOURCE_ROOT   (the folder holding src/ and tests/)
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SDL = re.compile(r'^(SDL2?/|SDL[_.A-Za-z0-9]*\.h$)')

ENGINE_MIDDLE = ("nodes", "actions", "render", "storage", "audio")

# The game's floors: data (tables, saved files, keys, the game's numbers); services (the
# Manager, links, the screen life-cycle interface, reminders, the screen names); the dialogs
# every screen shares; the screens; app (launch, the splash and the factory that knows every
# screen).
GAME_FLOORS = {"data": 0, "services": 1, "dialogs": 2, "app": 4}
GAME_SCREENS = ("pot", "shop", "album", "letters", "puzzle", "settings", "stroll")
SCREEN_FLOOR = 3

# What one screen may include of another: a dialog it opens over itself, and which screens do.
SCREEN_DIALOGS = {
    "game/album/CharaDetailLayer.h": ("pot",),  # a new cat's card
    "game/letters/LetterNewLayer.h": ("pot",),  # a letter arrived
    "game/letters/LetterViewLayer.h": ("pot",),  # reading it
    "game/puzzle/PuzzleReadyLayer.h": ("pot", "shop"),  # the footer's puzzle tab
    "game/puzzle/PuzzleResultLayer.h": ("pot",),  # the puzzle's coins handed over
    "game/puzzle/PuzzleTab.h": ("album", "settings"),  # the puzzle tab, its ready dialog
    "game/stroll/StrollStartLayer.h": ("pot",),  # the signpost outside
}


def game_floor(folder):
    """The floor of a folder of src/game, or None for a folder given no floor."""
    if folder in GAME_SCREENS:
        return SCREEN_FLOOR
    return GAME_FLOORS.get(folder)


def game_problem(folder, header):
    """Why a file of src/game/<folder> may not include a header of the game, or None."""
    parts = header.split("/")
    if parts[0] != "game" or len(parts) < 3:
        return None
    other = parts[1]
    if other == folder:
        return None
    mine, theirs = game_floor(folder), game_floor(other)
    if mine is None or theirs is None:
        unknown = folder if mine is None else other
        return f"game/{unknown} has no floor: give it one in GAME_FLOORS or GAME_SCREENS"
    if theirs > mine:
        return "inside the game a floor uses only those below it (data, services, dialogs, screens, app)"
    if mine == theirs == SCREEN_FLOOR and folder not in SCREEN_DIALOGS.get(header, ()):
        return "a screen uses another screen only for a dialog it opens (SCREEN_DIALOGS)"
    return None


def engine_part(path):
    """The engine folder a header or source lives in ("core", "backend", ...)."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "engine" else None


def is_sdl(header):
    return bool(SDL.match(header))


RUNTIMES = ("session", "desktop", "web", "phone")


def layer_of(relative):
    """The rule set of a file, by where it lives (relative to the source root)."""
    parts = relative.parts
    if parts[0] == "src":
        top = parts[1]
        if top == "engine" and len(parts) > 4 and parts[2] == "backend":
            return "engine/backend/" + parts[3]
        if top in ("engine", "game", "runtime"):
            return top + "/" + parts[2] if len(parts) > 3 else top
        return top
    if parts[0] == "tests" and len(parts) > 1:
        # The engine's suites (the backend's among them) and the engine's harness stand with
        # the engine.
        if parts[1] == "engine":
            return "engine-tests"
        if parts[1] == "support" and parts[-1] != "TestApp.h" and parts[-1] != "TestApp.cpp":
            return "engine-tests"
    return None


def problem(layer, header):
    """Why the layer may not include the header, or None."""
    top = header.split("/")[0]
    part = engine_part(header)
    if layer.startswith("engine") or layer == "engine-tests":
        if top in ("game", "platform", "runtime"):
            return "the engine knows nothing of the game, the platform bridge or the runtime"
    if layer.startswith("engine/backend/"):
        mine = layer.split("/")[2]
        parts = header.split("/")
        if part == "backend" and len(parts) > 3 and parts[2] != mine:
            return "a backend knows nothing of another backend"
    if layer == "engine-tests":
        if header.endswith("TestApp.h"):
            return "the engine's tests use the engine harness, not the game's"
        return None
    if layer == "engine/core":
        if part is not None and part != "core":
            return "engine/core holds the ground types and includes nothing above them"
    if layer in ("engine/" + p for p in ENGINE_MIDDLE):
        if part in ("director", "backend"):
            return "nodes, actions, render, storage and audio sit below the director and the backends"
    if layer.startswith("engine/") and layer != "engine/backend/sdl" and is_sdl(header):
        return "only the SDL backend includes SDL"
    if layer == "engine/director" and part == "backend":
        return "the director talks to the backends through the engine's interfaces"
    if layer == "platform":
        if top in ("game", "runtime") or part == "backend" or is_sdl(header):
            return "the platform bridge knows nothing of screens, backends or the runtime"
    if layer == "game" or layer.startswith("game/"):
        if part == "backend" or is_sdl(header):
            return "the game talks to the engine's interface only, never to a backend or SDL"
        if top == "runtime":
            return "the game knows nothing of the runtimes"
        if layer.startswith("game/"):
            return game_problem(layer.split("/")[1], header)
    if layer.startswith("runtime/"):
        return runtime_problem(layer.split("/")[1], header)
    return None


def runtime_problem(runtime, header):
    """Why a file of src/runtime/<runtime> may not include a header, or None."""
    if runtime not in RUNTIMES:
        return f"runtime/{runtime} is not a runtime: give it a place in RUNTIMES"
    parts = header.split("/")
    other = parts[1] if parts[0] == "runtime" and len(parts) > 2 else None
    if runtime == "session":
        if engine_part(header) == "backend" or is_sdl(header):
            return "the game session is the same everywhere: no backend, no SDL"
        if other is not None and other != "session":
            return "the game session knows nothing of the runtimes around it"
        return None
    if other is not None and other not in ("session", runtime):
        return "a runtime uses the session, never another runtime"
    backend = header.split("/")[2] if engine_part(header) == "backend" and len(parts) > 3 else None
    if backend is not None and (runtime, backend) not in (("desktop", "sdl"), ("web", "web")):
        return "each runtime uses its own backend only (desktop: sdl, web: web, phone: none here)"
    if is_sdl(header):
        return "only the SDL backend includes SDL"
    return None


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = 0
    for folder in ("src", "tests"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc"):
                continue
            layer = layer_of(path.relative_to(root))
            if layer is None:
                continue
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                why = problem(layer, match.group(1))
                if why:
                    print(f"{path.relative_to(root)}:{number}: includes {match.group(1)}: {why}")
                    found += 1
    if found:
        print(f"{found} include(s) cross a layer")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
