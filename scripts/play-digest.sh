#!/usr/bin/env bash
# Plays every script in scripts/play/ headless with a fixed seed and clock and prints one line
# per file it leaves behind (screenshots and the saved folder): its digest and its name. Two
# builds that should behave alike (a rename, a faster renderer) print the same lines.
# Usage: scripts/play-digest.sh [BUILD_DIR] > digest.txt
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
game="$build/mirumoko"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for script in "$top"/scripts/play/*.txt; do
    name=$(basename "$script" .txt)
    folder="$work/$name"
    mkdir -p "$folder/shots"
    state="$top/scripts/play/$name.data"
    if [ -d "$state" ]; then cp -r "$state" "$folder/data"; fi
    (cd "$folder/shots" && "$game" --headless --seed 7 --clock 1767225600 \
        --data "$folder/data" --script "$script" >"$folder/log" 2>&1) || echo "exit $? $name"
done
# Export files carry their moment in their name; the digest lists them under one name.
cd "$work"
find . -type f ! -name log -print0 | sort -z | xargs -0 sha256sum |
    sed -E 's/mirumoko-save-[0-9-]+/mirumoko-save-N/'
