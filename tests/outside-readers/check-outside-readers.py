#!/usr/bin/env python3
"""Every property list the game writes reads the same in outside readers, and what they write
reads in the game with nothing lost.

The game's files come from playing each script of scripts/play headless into a temporary
folder (the saved files, their backups, the preferences and the body of an exported save), and
from a value holding every kind and awkward text the writer handles. For each file:

  - Python's plistlib reads the same value as the game;
  - libplist (plistutil) reads it too: converted to a binary list, which plistlib reads back as
    the same value;
  - the XML plistlib writes of that value and the XML libplist writes read in the game as those
    tools read them;
  - binary lists, which the game does not read, are refused (and so set aside as any broken
    file is) rather than misread.

Usage: check-outside-readers.py GAME PLIST_VALUES PLAY_SCRIPTS_DIR
"""
import hashlib
import json
import math
import plistlib
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SEED = "7"
CLOCK = "1767225600"
XML_START = b"<?xml"

# A value of every kind the game's writer handles, texts that need escaping among them.
SAMPLE = ["dict", [
    ["initTime", ["string", "1767225600"]],
    ["food", ["array", [["array", [["string", "1"], ["string", "10"]]]]]],
    ["count", ["integer", -9223372036854775808]],
    ["most", ["integer", 9223372036854775807]],
    ["ratio", ["real", 0.1]],
    ["huge", ["real", 1e300]],
    ["tiny", ["real", -2.5e-300]],
    ["up", ["real", "+inf"]],
    ["down", ["real", "-inf"]],
    ["odd", ["real", "nan"]],
    ["on", ["bool", True]],
    ["off", ["bool", False]],
    ["empty list", ["array", []]],
    ["empty dict", ["dict", []]],
    ["", ["string", ""]],
    ["Tom & Jerry <cats> \"quoted\" 'single' ]]>", ["string", "&amp; is not unescaped twice"]],
    ["ねこ鍋の白猫🐱", ["string", "両"]],
    ["blanks", ["array", [["string", " "], ["string", "   "], ["string", "\t"],
                          ["string", "\n"], ["string", "  padded  "]]]],
    ["lines", ["string", "line one\nline two\r\nthree\r"]],
    ["deep", ["array", [["dict", [["in", ["array", [["dict", [["x", ["string", "1"]]]]]]]]]]]],
]]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def typed(value):
    """plistlib's value in the typed form plist-values prints."""
    if isinstance(value, bool):
        return ["bool", value]
    if isinstance(value, int):
        return ["integer", value]
    if isinstance(value, float):
        if math.isnan(value):
            return ["real", "nan"]
        if math.isinf(value):
            return ["real", "+inf" if value > 0 else "-inf"]
        return ["real", value]
    if isinstance(value, str):
        return ["string", value]
    if isinstance(value, list):
        return ["array", [typed(item) for item in value]]
    if isinstance(value, dict):
        return ["dict", [[key, typed(item)] for key, item in value.items()]]
    raise TypeError("a kind the game does not write: %r" % (value,))


def untyped(node):
    kind, body = node
    if kind == "real" and isinstance(body, str):
        return {"nan": math.nan, "+inf": math.inf, "-inf": -math.inf}[body]
    if kind == "array":
        return [untyped(item) for item in body]
    if kind == "dict":
        return {key: untyped(item) for key, item in body}
    return body


def has_carriage_return(node):
    kind, body = node
    if kind == "string":
        return "\r" in body
    if kind == "array":
        return any(has_carriage_return(item) for item in body)
    if kind == "dict":
        return any("\r" in key or has_carriage_return(item) for key, item in body)
    return False


def difference(a, b, where="the value"):
    """Where two typed values first differ, and how; None when they are the same."""
    if a == b:
        return None
    if a is None or b is None or a[0] != b[0] or a[0] not in ("array", "dict"):
        return "%s: %r against %r" % (where, a, b)
    if len(a[1]) != len(b[1]):
        return "%s: %d items against %d" % (where, len(a[1]), len(b[1]))
    for index, (left, right) in enumerate(zip(a[1], b[1])):
        if a[0] == "dict":
            if left[0] != right[0]:
                return "%s: key %r against %r" % (where, left[0], right[0])
            found = difference(left[1], right[1], "%s[%r]" % (where, left[0]))
        else:
            found = difference(left, right, "%s[%d]" % (where, index))
        if found:
            return found
    return None


def run(command, **options):
    return subprocess.run(command, capture_output=True, timeout=120, **options)


class Check:
    def __init__(self, game, values, scripts):
        self.game = str(Path(game).resolve())
        self.values = str(Path(values).resolve())
        self.scripts = scripts.resolve()
        self.work = Path(tempfile.mkdtemp(prefix="outside-readers-"))
        self.problems = []

    def game_reads(self, path):
        result = run([self.values, "read", str(path)])
        if result.returncode != 0:
            return None
        return json.loads(result.stdout)

    def plistutil(self, source, target, form):
        result = run(["plistutil", "-i", str(source), "-o", str(target), "-f", form])
        if result.returncode != 0 or not target.exists():
            return "plistutil -f %s failed on %s: %s" % (form, source, result.stderr.decode())
        return None

    def expect_same(self, got, wanted, message):
        found = difference(got, wanted)
        if found:
            self.problems.append("%s (%s)" % (message, found))

    def played_files(self):
        """Every property list the play scripts leave, each content once."""
        found = {}
        for script in sorted(self.scripts.glob("*.txt")):
            folder = self.work / "play" / script.stem
            shots = folder / "shots"
            shots.mkdir(parents=True)
            data = folder / "data"
            state = self.scripts / (script.stem + ".data")
            if state.is_dir():
                shutil.copytree(state, data)
            result = run([self.game, "--headless", "--seed", SEED, "--clock", CLOCK, "--data",
                          str(data), "--script", str(script)], cwd=shots)
            if result.returncode != 0:
                fail("%s did not play: %s" % (script.name, result.stderr.decode()[-2000:]))
            for path in sorted(data.rglob("*")):
                if not path.is_file():
                    continue
                content = path.read_bytes()
                # An exported save is a few header lines, then a property list.
                start = 0
                if not content.startswith(XML_START):
                    start = content.find(b"\n" + XML_START) + 1
                    if start == 0:
                        continue
                body = content[start:]
                found.setdefault(hashlib.sha256(body).hexdigest(),
                                 (body, "%s/%s" % (script.stem, path.relative_to(data))))
        return list(found.values())

    def check_file(self, path, name):
        expected = self.game_reads(path)
        if expected is None:
            self.problems.append("%s: the game does not read its own file" % name)
            return
        # Outside readers of the game's file.
        with open(path, "rb") as handle:
            self.expect_same(typed(plistlib.load(handle)), expected,
                             "%s: plistlib reads another value than the game" % name)
        binary = path.with_suffix(".libplist.bin")
        problem = self.plistutil(path, binary, "bin")
        if problem:
            self.problems.append(problem)
            return
        with open(binary, "rb") as handle:
            self.expect_same(typed(plistlib.load(handle)), expected,
                             "%s: libplist reads another value than the game" % name)
        # What the outside writers make of the value, read by the game.
        written = {
            "plistlib": path.with_suffix(".plistlib.xml"),
            "libplist": path.with_suffix(".libplist.xml"),
        }
        written["plistlib"].write_bytes(
            plistlib.dumps(untyped(expected), fmt=plistlib.FMT_XML, sort_keys=False))
        problem = self.plistutil(binary, written["libplist"], "xml")
        if problem:
            self.problems.append(problem)
            return
        for writer, xml in written.items():
            with open(xml, "rb") as handle:
                held = typed(plistlib.load(handle))
            read = self.game_reads(xml)
            self.expect_same(read, held, "%s: the game reads %s's XML otherwise than %s" %
                             (name, writer, writer))
            # Nothing lost on the way: the writers keep every text but a carriage return,
            # which XML turns into a line feed unless it is written as a reference.
            if not has_carriage_return(expected):
                self.expect_same(read, expected,
                                 "%s: %s's XML of the value reads as another value" % (name, writer))
        # Binary lists are not read: refused, never misread.
        plistlib_binary = path.with_suffix(".plistlib.bin")
        plistlib_binary.write_bytes(plistlib.dumps(untyped(expected), fmt=plistlib.FMT_BINARY,
                                                   sort_keys=False))
        for binary_file in (binary, plistlib_binary):
            if self.game_reads(binary_file) is not None:
                self.problems.append("%s: the game takes the binary list %s" %
                                     (name, binary_file.name))

    def main(self):
        if shutil.which("plistutil") is None:
            fail("plistutil is missing: scripts/install-deps.sh installs libplist-utils")
        files = self.played_files()
        if not any("userinfo.plist" in name for _, name in files):
            fail("the play scripts left no userinfo.plist")
        sample_json = self.work / "sample.json"
        sample_json.write_text(json.dumps(SAMPLE))
        sample = self.work / "sample.plist"
        if run([self.values, "write", str(sample_json), str(sample)]).returncode != 0:
            fail("the game could not write the sample value")
        if self.game_reads(sample) != SAMPLE:
            fail("the sample does not read back in the game")
        files.append((sample.read_bytes(), "every kind"))
        folder = self.work / "files"
        folder.mkdir()
        for index, (body, name) in enumerate(files):
            path = folder / ("%03d.plist" % index)
            path.write_bytes(body)
            self.check_file(path, name)
        for problem in self.problems:
            print("FAIL: " + problem)
        if self.problems:
            print("files kept in %s" % self.work)
            return 1
        print("%d property lists read alike in the game, plistlib and libplist" % len(files))
        shutil.rmtree(self.work)
        return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    sys.exit(Check(sys.argv[1], sys.argv[2], Path(sys.argv[3])).main())
