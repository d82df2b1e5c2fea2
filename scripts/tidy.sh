#!/usr/bin/env bash
# clang-tidy (the repo's .clang-tidy) over the engine, platform, game and runtime sources, every
# warning an error, through the compile database of the build folder.
#   scripts/tidy.sh [BUILD_DIR]      JOBS=N sets the parallel runs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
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

# The sources of those layers that this build compiles (the JNI bridge only where JNI is found).
python3 - "$build/compile_commands.json" "$PWD/src" > "$build/tidy-files.txt" <<'PY'
import json, os, sys
database, src = sys.argv[1], sys.argv[2]
layers = tuple(os.path.join(src, part) + os.sep for part in ("engine", "platform", "game", "main"))
files = {os.path.normpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(database))}
print("\n".join(sorted(f for f in files if f.startswith(layers))))
PY

# Headers count where the engine, platform, game and runtime libraries expose them (the include
# trees under the build folder) and in src/.
filter='.*/(src/(engine|platform|game|main)|include/mirumoko_(engine|sdl|platform|game|runtime))/.*'
echo "clang-tidy: $(wc -l < "$build/tidy-files.txt") sources"
xargs -a "$build/tidy-files.txt" -P "$jobs" -n 1 \
  "$tidy" -p "$build" --quiet --warnings-as-errors='*' --header-filter="$filter" 2> >(grep -v 'warnings generated' >&2)
