#!/usr/bin/env bash
# clang-tidy (the repo's .clang-tidy) over the engine, platform, game and runtime sources, every
# warning an error, through the compile database of the build folder; then over the browser-only
# sources (the web backend and the browser runtime) through the browser build's database, when
# `make web` has made one.
#   scripts/tidy.sh [BUILD_DIR [WEB_BUILD_DIR]]      JOBS=N sets the parallel runs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
web_build="${2:-build-web}"
jobs="${JOBS:-$(nproc)}"

tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "clang-tidy not found: scripts/install-deps.sh installs it" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "$build/compile_commands.json is missing: run make build first" >&2
  exit 1
fi

# The sources of those layers that this build compiles (the JNI bridge and the phone's entry
# points only where JNI is found).
python3 - "$build/compile_commands.json" "$PWD/src" > "$build/tidy-files.txt" <<'PY'
import json, os, sys
database, src = sys.argv[1], sys.argv[2]
layers = tuple(os.path.join(src, part) + os.sep for part in ("engine", "platform", "game", "runtime"))
files = {os.path.normpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(database))}
print("\n".join(sorted(f for f in files if f.startswith(layers))))
PY

# Headers count where the libraries expose them (the include trees under the build folder) and
# in src/.
filter='.*/(src/(engine|platform|game|runtime)|include/mirumoko_(engine|sdl|platform|game|session|runtime|phone))/.*'
echo "clang-tidy: $(wc -l < "$build/tidy-files.txt") sources"
xargs -a "$build/tidy-files.txt" -P "$jobs" -n 1 \
  "$tidy" -p "$build" --quiet --warnings-as-errors='*' --header-filter="$filter" 2> >(grep -v 'warnings generated' >&2)

# The browser-only sources. Emscripten's compiler is clang too, but its database names em++ and
# response files; the host clang-tidy reads them as em++ would compile them: its target, sysroot
# and defines (em++ --cflags, less the code generator's own -mllvm options), then the file's own
# flags with the response files spelled out.
if [ ! -f "$web_build/compile_commands.json" ]; then
  echo "clang-tidy: $web_build/compile_commands.json is missing: the browser-only sources are left out (make web makes it)"
  exit 0
fi
if ! command -v em++ >/dev/null; then
  echo "clang-tidy: em++ not found: the browser-only sources are left out (scripts/install-deps.sh web)"
  exit 0
fi
clang="$(command -v clang++-14 || command -v clang++)"
mkdir -p "$web_build/tidy"
python3 - "$web_build/compile_commands.json" "$PWD/src" "$clang" "$(em++ --cflags)" \
  "$web_build/tidy/compile_commands.json" > "$web_build/tidy-files.txt" <<'PY'
import json, os, shlex, sys
database, src, clang, cflags, out = sys.argv[1:6]
browser = tuple(os.path.join(src, part) + os.sep for part in ("engine/backend/web", "runtime/web"))
flags, words = [], shlex.split(cflags)
i = 0
while i < len(words):
    if words[i] == "-mllvm":
        i += 2
        continue
    flags.append(words[i])
    i += 1
entries = []
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if not path.startswith(browser):
        continue
    arguments = []
    for word in shlex.split(entry["command"])[1:]:
        if word.startswith("@"):
            arguments += shlex.split(open(os.path.join(entry["directory"], word[1:])).read())
        else:
            arguments.append(word)
    entries.append({"directory": entry["directory"], "file": path,
                    "arguments": [clang] + flags + arguments})
json.dump(entries, open(out, "w"), indent=1)
print("\n".join(sorted(e["file"] for e in entries)))
PY
echo "clang-tidy: $(wc -l < "$web_build/tidy-files.txt") browser-only sources"
xargs -a "$web_build/tidy-files.txt" -P "$jobs" -n 1 \
  "$tidy" -p "$web_build/tidy" --quiet --warnings-as-errors='*' --header-filter="$filter" 2> >(grep -v 'warnings generated' >&2)
