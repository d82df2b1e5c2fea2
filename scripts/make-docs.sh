#!/usr/bin/env bash
# Plays the documentation scripts headless and copies their screenshots into docs/.
# Usage: scripts/make-docs.sh   (after `make build`)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
game="$top/build/mirumoko"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() { # play SCRIPT: a fresh data folder (or a copy of SCRIPT's .data folder), a fixed seed and clock
    local script=$1
    local state="$top/scripts/play/${script%.txt}.data"
    rm -rf "$work/data"
    if [ -d "$state" ]; then cp -r "$state" "$work/data"; fi
    (cd "$work" && "$game" --headless --seed 7 --clock 1767225600 \
        --data "$work/data" --script "$top/scripts/play/$script" >"$work/$script.log" 2>&1)
}

mkdir -p "$top/docs"
play first-session.txt
cp "$work/simmering.png" "$top/docs/pot-front.png"
cp "$work/time-dialog.png" "$top/docs/time-dialog.png"
cp "$work/outside.png" "$top/docs/pot-back.png"
cp "$work/coins.png" "$top/docs/pot-collect.png"
play shop.txt
cp "$work"/docs-shop-*.png "$top/docs/"
play albums.txt
cp "$work"/albums-*.png "$top/docs/"
play stroll.txt
cp "$work/stroll-door.png" "$top/docs/stroll-door.png"
cp "$work/stroll-run.png" "$top/docs/stroll-run.png"
cp "$work/stroll-pause.png" "$top/docs/stroll-pause.png"
cp "$work/stroll-result.png" "$top/docs/stroll-result.png"
# The save transfer: the export from the settings, then its file offered to a fresh folder, then
# the exported game's purse spoiled and put back from its copy.
play save-transfer.txt
cp "$work/settings-transfer.png" "$work/settings-exported.png" "$top/docs/"
saved=$(ls "$work"/data/mirumoko-save-*.mirumoko | head -n 1)
(cd "$work" && "$game" --headless --seed 8 --clock 1767240000 --data "$work/moved" \
    --import-save "$saved" --script "$top/scripts/play/save-import.txt" >"$work/import.log" 2>&1)
cp "$work/import-preview.png" "$work/import-done.png" "$top/docs/"
head -c 300 "$work/data/userinfo.plist" >"$work/purse" && cp "$work/purse" "$work/data/userinfo.plist"
(cd "$work" && "$game" --headless --seed 8 --clock 1767240000 --data "$work/data" \
    --script "$top/scripts/play/save-restored.txt" >"$work/restored.log" 2>&1)
cp "$work/backup-restored.png" "$top/docs/"
for extra in "$top"/scripts/play/docs-*.txt; do
    [ -e "$extra" ] || continue
    play "$(basename "$extra")"
    cp "$work"/docs-*.png "$top/docs/" 2>/dev/null || true
done
# The stroll's sheet, at half size: every rectangle the stroll cuts from it.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" - "$top/build/resources/ja/images/game.png" "$top/docs/stroll-sheet.png" <<'PY'
import sys
import cairo
source = cairo.ImageSurface.create_from_png(sys.argv[1])
half = cairo.ImageSurface(cairo.FORMAT_ARGB32, source.get_width() // 2, source.get_height() // 2)
context = cairo.Context(half)
context.set_source_rgb(0.96, 0.92, 0.84)
context.paint()
context.scale(0.5, 0.5)
context.set_source_surface(source, 0, 0)
context.paint()
half.write_to_png(sys.argv[2])
PY
echo "docs/ updated"
