#!/usr/bin/env python3
"""Draws every picture and synthesises every sound of the game into a resources folder.

    generate.py --out BUILD/resources [--csv resources/csv] [--contact BUILD/art-contact.png]
                [--icons BUILD/icons --icon-name NAME] [--web-icons BUILD/web-icons]

Output is the same bytes on every run: fixed seeds, no time stamps."""

import argparse
import json
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from mirumoko_art import canvas, catalogue, sheets, sounds  # noqa: E402
from mirumoko_art.tables import Content  # noqa: E402

SHEET_LAYOUT = os.path.join(HERE, "sheets.json")
SOUND_SPEC = os.path.join(HERE, "sounds.json")
# Beside the pictures: the design size of each picture drawn larger (read by the engine).
PICTURE_SIZES = "picture-sizes.txt"

_JOBS = None
_OUT = None


def _init(csv_dir, out_dir):
    global _JOBS, _OUT
    _JOBS = {name: (fn, args) for name, fn, args in catalogue.picture_jobs(Content(csv_dir))}
    _OUT = out_dir


def _run(task):
    kind, name = task
    if kind == "picture":
        fn, args = _JOBS[name]
        surface = fn(*args)
        design = (surface.get_width(), surface.get_height())
        shown = catalogue.shown_size(name)
        scale = catalogue.enlargement(design, shown) if shown else 1.0
        if scale > 1.0:
            with canvas.drawn_at(scale):
                surface = fn(*args)
        canvas.save(surface, _OUT, name)
        return [(name, design if scale > 1.0 else None)]
    if kind == "sheet":
        recipe = sheets.load(SHEET_LAYOUT)
        surface = sheets.draw_sheet(name, recipe)
        canvas.save(surface, _OUT, name)
        return [(name, sheets.rect_report(surface, name, recipe))]
    with open(SOUND_SPEC, encoding="utf-8") as f:
        recipe = json.load(f)
    return [(sounds.run_sound_job(recipe, kind, name, _OUT), None)]


def contact_sheet(out_dir, names, path):
    import cairo

    cell, label_h, cols = 128, 22, 12
    pics = [n for n in names if n.endswith(".png")]
    rows = (len(pics) + cols - 1) // cols
    surface, ctx = canvas.new_canvas(cols * cell, rows * (cell + label_h))
    ctx.set_source_rgb(0.85, 0.82, 0.78)
    ctx.paint()
    for i, name in enumerate(pics):
        x, y = (i % cols) * cell, (i // cols) * (cell + label_h)
        img = cairo.ImageSurface.create_from_png(os.path.join(out_dir, name))
        s = min((cell - 8) / img.get_width(), (cell - 8) / img.get_height())
        ctx.save()
        ctx.translate(x + (cell - img.get_width() * s) / 2, y + (cell - img.get_height() * s) / 2)
        ctx.scale(s, s)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
        short = name.split("/")[-1][:-4]
        canvas.text(ctx, short, x + cell / 2, y + cell + 9, 10, canvas.BLACK, bold=False, max_w=cell - 4)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    surface.write_to_png(path)


FAVICON_SIZES = (16, 32, 48)


def web_icons(out_dir):
    """The browser build's icons, and favicon.ico: the launcher icon at 16, 32 and 48 pixels,
    each as a PNG inside the icon file, as browsers have read them for long."""
    import io
    import struct

    from mirumoko_art import pictures

    for name, fn, fn_args in catalogue.web_icon_jobs():
        canvas.save(fn(*fn_args), out_dir, name)
    images = []
    for size in FAVICON_SIZES:
        data = io.BytesIO()
        pictures.launcher_icon(size).write_to_png(data)
        images.append((size, data.getvalue()))
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for size, png in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(os.path.join(out_dir, "favicon.ico"), "wb") as f:
        f.write(head + entries + b"".join(png for _, png in images))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="the resources folder to fill")
    ap.add_argument("--csv", default=os.path.join(HERE, "..", "resources", "csv"),
                    help="folder of the content tables (game_chara.json ...)")
    ap.add_argument("--contact", help="also write a contact sheet of all pictures here")
    ap.add_argument("--icons", help="also draw the launcher icon into this icon-theme folder")
    ap.add_argument("--icon-name", default="mirumoko", help="the launcher icon's file name")
    ap.add_argument("--web-icons", help="also draw the browser build's icons and favicon.ico here")
    ap.add_argument("--stamp", help="touch this file when done")
    ap.add_argument("--jobs", type=int, default=0, help="worker processes (default: all cores)")
    ap.add_argument("--no-sounds", action="store_true", help="pictures only")
    args = ap.parse_args(argv)

    started = time.monotonic()
    out_dir = os.path.abspath(args.out)
    csv_dir = os.path.abspath(args.csv)
    os.makedirs(out_dir, exist_ok=True)
    content = Content(csv_dir)
    tasks = [("picture", name) for name, _, _ in catalogue.picture_jobs(content)]
    recipe = sheets.load(SHEET_LAYOUT)
    tasks += [("sheet", name) for name in sorted(recipe["sheets"])]
    if not args.no_sounds:
        with open(SOUND_SPEC, encoding="utf-8") as f:
            tasks += sounds.sound_jobs(json.load(f))
    # The long ones first so the pool stays busy to the end.
    weight = {"music": 0, "sheet": 1}
    tasks.sort(key=lambda t: (weight.get(t[0], 2), t[1]))

    jobs = args.jobs or os.cpu_count() or 2
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(jobs, initializer=_init, initargs=(csv_dir, out_dir)) as pool:
        results = pool.map(_run, tasks, chunksize=1)

    produced = []
    report = []
    design_sizes = []
    for task, result in zip(tasks, results):
        for name, extra in result:
            produced.append(name)
            if extra and task[0] == "picture":
                design_sizes.append((name, extra))
            elif extra:
                report.extend(extra)
    produced.append(PICTURE_SIZES)
    produced.sort()
    design_sizes.sort()
    with open(os.path.join(out_dir, PICTURE_SIZES), "w", encoding="utf-8") as f:
        f.write("# Pictures drawn with more pixels than their design size: name, design width, height.\n")
        f.write("".join("%s %d %d\n" % (n, w, h) for n, (w, h) in design_sizes))
    with open(os.path.join(out_dir, "art-manifest.txt"), "w", encoding="utf-8") as f:
        f.write("".join(n + "\n" for n in produced))
    with open(os.path.join(out_dir, "art-report.json"), "w", encoding="utf-8") as f:
        json.dump({"rects": report}, f, indent=1, sort_keys=True)
        f.write("\n")
    if args.contact:
        contact_sheet(out_dir, produced, args.contact)
    if args.icons:
        for name, fn, fn_args in catalogue.launcher_icon_jobs(args.icon_name):
            canvas.save(fn(*fn_args), os.path.abspath(args.icons), name)
    if args.web_icons:
        web_icons(os.path.abspath(args.web_icons))
    missing = [k for k, v in content.from_table.items() if not v]
    if missing:
        print("art: no table for %s yet, used the default ids" % ", ".join(missing))
    print("art: %d files in %.1f s" % (len(produced), time.monotonic() - started))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
