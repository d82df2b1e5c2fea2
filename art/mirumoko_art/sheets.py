"""The two sprite sheets. Every rectangle listed in art/sheets.json is drawn inside its own
bounds, so the game cuts exactly one picture from each; the puzzle's loose pictures live here too."""

import json
import math

import cairo

from . import cats, pictures, ui
from .canvas import (BLACK, CREAM, GOLD, INK, LEAF, MUSTARD, PAPER, RED, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT,
                     coin, darker, ellipse, fill_stroke, lighter, new_canvas, paw, rgba, round_rect, sparkle,
                     star_path, text, vgradient, wood_grain)

LINE = (0.3, 0.18, 0.1)
RUNNER = cats.cat_params(7)


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------- puzzle sheet pieces

def _jewel(kind, frame):
    def draw(c, w, h):
        ui.draw_jewel(c, w / 2, h / 2, 24 if frame != 1 else 25, kind, shine=(0.0, 1.0, 0.6)[frame])
    return draw


def _digit(d, w_cell, colour, outline):
    def draw(c, w, h):
        if d == 10:
            # the cell after 9: a faint place-holder for unused places
            text(c, "0", w / 2, h / 2, h * 0.8, colour, alpha=0.25)
            return
        text(c, str(d), w / 2, h / 2, h * 0.85, colour, outline=outline, outline_w=4)
    return draw


def _arrow(c, w, h):
    # All twenty entries share this picture unturned, so it points nowhere: a round paw button.
    c.arc(w / 2, h / 2, 32, 0, 2 * math.pi)
    fill_stroke(c, (1.0, 0.95, 0.85), WOOD, 4)
    c.arc(w / 2, h / 2, 24, 0, 2 * math.pi)
    fill_stroke(c, (0.98, 0.62, 0.25), darker((0.98, 0.62, 0.25), 0.3), 2)
    paw(c, w / 2, h / 2 + 1, 14, WHITE)


def _hint(c, w, h):
    c.arc(w / 2, h / 2, 34, 0, 2 * math.pi)
    rgba(c, (1.0, 0.95, 0.3))
    c.set_line_width(6)
    c.stroke()
    for k in range(4):
        sparkle(c, w / 2 + 30 * math.cos(k * math.pi / 2 + 0.8), h / 2 + 30 * math.sin(k * math.pi / 2 + 0.8), 8,
                (1.0, 1.0, 0.7))


def _combo_caption(c, w, h):
    round_rect(c, 3, 3, w - 6, h - 6, 14)
    fill_stroke(c, (0.98, 0.5, 0.3), WHITE, 3)
    text(c, "コンボ！", w / 2, h / 2, 26, WHITE, outline=darker((0.98, 0.5, 0.3), 0.4), outline_w=4)


def _pause(c, w, h):
    c.arc(w / 2, h / 2, 33, 0, 2 * math.pi)
    fill_stroke(c, WOOD_LIGHT, WHITE, 4)
    for dx in (-9, 9):
        round_rect(c, w / 2 + dx - 5, h / 2 - 15, 10, 30, 3)
        rgba(c, WHITE)
        c.fill()


def _level_frame(c, w, h):
    # Only the rim: the gauge drawn beneath it shows through the inside.
    round_rect(c, 1, 1, w - 2, h - 2, 6)
    c.set_source_rgb(*GOLD)
    c.set_line_width(3)
    c.stroke()
    round_rect(c, 3, 3, w - 6, h - 6, 4)
    c.set_source_rgb(0.2, 0.14, 0.1)
    c.set_line_width(1)
    c.stroke()


def _sheet_button(label, style):
    def draw(c, w, h):
        ui.draw_button(c, 3, 3, w - 6, h - 6, label, style, size=24)
    return draw


# ---------------------------------------------------------------- stroll figures (140 x 90 frames)

def _runner(c, w, h, phase=0, mode="walk"):
    """The stroll's runner: the shop's cat seen from the side, walking to the right."""
    coat, second = RUNNER["coat"][1], RUNNER["coat"][2]
    ground = 86
    if mode == "down":
        ellipse(c, 70, ground - 14, 46, 14)
        fill_stroke(c, coat, LINE, 2.5)
        c.arc(110, ground - 20, 17, 0, 2 * math.pi)
        fill_stroke(c, coat, LINE, 2.5)
        for dx in (-6, 4):
            c.move_to(110 + dx - 3, ground - 25)
            c.line_to(110 + dx + 3, ground - 19)
            c.move_to(110 + dx + 3, ground - 25)
            c.line_to(110 + dx - 3, ground - 19)
        rgba(c, LINE)
        c.set_line_width(2)
        c.stroke()
        for k in range(3):
            star_path(c, 96 + k * 14, ground - 46 - (k % 2) * 6, 5, 2)
            fill_stroke(c, GOLD, LINE, 1)
        return
    if mode == "hide":
        # curled up: the ball covers it while rolling
        c.arc(70, ground - 34, 32, 0, 2 * math.pi)
        fill_stroke(c, coat, LINE, 2.5)
        c.arc(70, ground - 34, 20, 0.3, 4.6)
        rgba(c, second)
        c.set_line_width(6)
        c.stroke()
        return
    tired = mode == "tired"
    body_y = ground - 34 + (3 if tired else 0)
    # tail
    c.move_to(30, body_y - 2)
    c.curve_to(12, body_y - 10, 10, body_y - 34 + (12 if tired else 0), 20, body_y - 40 + (16 if tired else 0))
    rgba(c, LINE)
    c.set_line_width(10)
    c.stroke_preserve()
    rgba(c, second)
    c.set_line_width(6)
    c.stroke()
    # legs: two poses for the walk
    swing = 8 if phase == 0 else -8
    for x, s in ((44, swing), (58, -swing), (86, -swing), (100, swing)):
        c.move_to(x, body_y + 8)
        c.line_to(x + s * 0.6, ground - 4)
        rgba(c, LINE)
        c.set_line_width(10)
        c.stroke_preserve()
        rgba(c, coat)
        c.set_line_width(6)
        c.stroke()
    ellipse(c, 72, body_y, 40, 18)
    fill_stroke(c, coat, LINE, 2.5)
    for k in range(3):
        c.move_to(54 + k * 14, body_y - 17)
        c.line_to(58 + k * 14, body_y - 6)
    rgba(c, second)
    c.set_line_width(4)
    c.stroke()
    # head
    hx, hy = 110, body_y - 18 + (6 if tired else 0)
    for dx in (-10, 8):
        c.move_to(hx + dx - 7, hy - 10)
        c.line_to(hx + dx, hy - 28)
        c.line_to(hx + dx + 7, hy - 10)
        c.close_path()
        fill_stroke(c, coat, LINE, 2.5)
    c.arc(hx, hy, 19, 0, 2 * math.pi)
    fill_stroke(c, coat, LINE, 2.5)
    if tired:
        c.move_to(hx + 2, hy - 2)
        c.line_to(hx + 12, hy - 2)
        rgba(c, LINE)
        c.set_line_width(2.5)
        c.stroke()
        ellipse(c, hx + 12, hy + 9, 4, 5)
        fill_stroke(c, (0.95, 0.45, 0.5), LINE, 1.2)
        for k in range(3):
            c.move_to(hx - 30 - k * 4, hy - 20 + k * 8)
            c.curve_to(hx - 34 - k * 4, hy - 24 + k * 8, hx - 38 - k * 4, hy - 18 + k * 8, hx - 40 - k * 4,
                       hy - 20 + k * 8)
        rgba(c, (0.4, 0.6, 0.95))
        c.set_line_width(2)
        c.stroke()
    else:
        c.arc(hx + 7, hy - 2, 3.5, 0, 2 * math.pi)
        rgba(c, LINE)
        c.fill()
        c.arc(hx + 6, hy - 3.2, 1.3, 0, 2 * math.pi)
        rgba(c, WHITE)
        c.fill()
    c.arc(hx + 18, hy + 3, 2.5, 0, 2 * math.pi)
    rgba(c, (0.93, 0.5, 0.55))
    c.fill()
    # a bandana: this cat is out on a walk
    c.move_to(hx - 14, hy + 12)
    c.line_to(hx + 4, hy + 18)
    c.line_to(hx - 8, hy + 28)
    c.close_path()
    fill_stroke(c, RED, LINE, 1.5)


def _ball(c, w, h):
    c.arc(w / 2, h / 2, 42, 0, 2 * math.pi)
    fill_stroke(c, RUNNER["coat"][1], LINE, 3)
    for k in range(3):
        c.arc(w / 2, h / 2, 34 - k * 10, 0.4 + k, 3.6 + k)
        rgba(c, RUNNER["coat"][2])
        c.set_line_width(5)
        c.stroke()
    ellipse(c, w / 2 - 14, h / 2 - 18, 10, 6)
    rgba(c, WHITE, 0.5)
    c.fill()


def _nekomajiro(c, w, h, phase):
    """A round striped stray that hops about."""
    y = 60 - (6 if phase else 0)
    ellipse(c, 70, y, 34, 24 - (2 if phase else 0))
    fill_stroke(c, (0.5, 0.5, 0.55), LINE, 2.5)
    for k in range(4):
        c.move_to(48 + k * 14, y - 22)
        c.line_to(50 + k * 14, y + 20)
    rgba(c, (0.32, 0.32, 0.36))
    c.set_line_width(4)
    c.stroke()
    for dx in (-18, 0):
        c.move_to(46 + dx * 0.4 - 6, y - 18)
        c.line_to(46 + dx * 0.4, y - 36)
        c.line_to(46 + dx * 0.4 + 8, y - 20)
        c.close_path()
        fill_stroke(c, (0.5, 0.5, 0.55), LINE, 2)
    c.arc(44, y - 4, 4, 0, 2 * math.pi)
    fill_stroke(c, (1.0, 0.9, 0.3), LINE, 1.5)
    c.move_to(40, y + 8)
    c.line_to(48, y + 10)
    rgba(c, LINE)
    c.set_line_width(2)
    c.stroke()
    for x in (56, 86):
        ellipse(c, x, y + 24, 8, 5)
        fill_stroke(c, (0.5, 0.5, 0.55), LINE, 2)


def _marron(c, w, h, phase):
    c.save()
    c.translate(70, 45)
    c.rotate(0.3 if phase else -0.3)
    pictures._draw_chestnut(c, 0, 0, 1.4)
    c.restore()


def _frog(c, w, h, phase, jump=False):
    colour = (0.45, 0.75, 0.35)
    cx = w / 2
    base = h - 8
    if jump:
        ellipse(c, cx, h / 2, 30, 40)
        fill_stroke(c, colour, LINE, 2.5)
        for s in (-1, 1):
            c.move_to(cx + s * 20, h / 2 + 30)
            c.line_to(cx + s * 36, h - 6)
            rgba(c, LINE)
            c.set_line_width(9)
            c.stroke_preserve()
            rgba(c, colour)
            c.set_line_width(5)
            c.stroke()
            c.arc(cx + s * 14, h / 2 - 36, 10, 0, 2 * math.pi)
            fill_stroke(c, colour, LINE, 2)
            c.arc(cx + s * 14, h / 2 - 36, 4, 0, 2 * math.pi)
            rgba(c, LINE)
            c.fill()
        ellipse(c, cx, h / 2 + 8, 16, 20)
        rgba(c, (0.85, 0.95, 0.7))
        c.fill()
        return
    squash = 4 if phase else 0
    ellipse(c, cx, base - 22 + squash / 2, 40, 22 - squash)
    fill_stroke(c, colour, LINE, 2.5)
    for s in (-1, 1):
        c.arc(cx + s * 16, base - 42 + squash, 10, 0, 2 * math.pi)
        fill_stroke(c, colour, LINE, 2)
        c.arc(cx + s * 16, base - 42 + squash, 5, 0, 2 * math.pi)
        fill_stroke(c, WHITE, LINE, 1.2)
        c.arc(cx + s * 16 - 1, base - 42 + squash, 2.4, 0, 2 * math.pi)
        rgba(c, LINE)
        c.fill()
        ellipse(c, cx + s * 34, base - 4, 12, 5)
        fill_stroke(c, colour, LINE, 2)
    c.move_to(cx - 14, base - 20)
    c.curve_to(cx - 6, base - 12, cx + 6, base - 12, cx + 14, base - 20)
    rgba(c, LINE)
    c.set_line_width(2)
    c.stroke()


def _owl(c, w, h, phase):
    cx, cy = 70, 48
    for s in (-1, 1):
        ellipse(c, cx + s * 30, cy + (0 if phase else -8), 14, 22)
        fill_stroke(c, (0.55, 0.4, 0.3), LINE, 2)
    ellipse(c, cx, cy, 28, 32)
    fill_stroke(c, (0.7, 0.52, 0.36), LINE, 2.5)
    ellipse(c, cx, cy + 12, 16, 16)
    rgba(c, (0.92, 0.82, 0.65))
    c.fill()
    for s in (-1, 1):
        c.arc(cx + s * 11, cy - 8, 9, 0, 2 * math.pi)
        fill_stroke(c, WHITE, LINE, 2)
        c.arc(cx + s * 11, cy - 8, 4, 0, 2 * math.pi)
        rgba(c, LINE)
        c.fill()
    c.move_to(cx - 4, cy)
    c.line_to(cx + 4, cy)
    c.line_to(cx, cy + 7)
    c.close_path()
    fill_stroke(c, (1.0, 0.75, 0.2), LINE, 1.5)


def _mole(c, w, h, phase, peep=False):
    cx = 70
    # the mound
    ellipse(c, cx, h - 10, 48, 12)
    fill_stroke(c, (0.6, 0.42, 0.26), LINE, 2.5)
    if peep:
        ellipse(c, cx, h - 34, 26, 28)
        fill_stroke(c, (0.42, 0.34, 0.34), LINE, 2.5)
        ellipse(c, cx, h - 28, 12, 9)
        fill_stroke(c, (0.98, 0.7, 0.72), LINE, 1.5)
        for s in (-1, 1):
            c.arc(cx + s * 10, h - 42, 2.5, 0, 2 * math.pi)
            rgba(c, LINE)
            c.fill()
            ellipse(c, cx + s * 26, h - 18, 9, 6)
            fill_stroke(c, (0.98, 0.75, 0.75), LINE, 1.5)
        text(c, "!", cx + 34, h - 60, 22, RED, outline=WHITE, outline_w=4)
    else:
        for k in range(3 if phase else 2):
            c.arc(cx - 30 + k * 28, h - 24 - (k % 2) * 4, 4, 0, 2 * math.pi)
            rgba(c, (0.5, 0.35, 0.2))
            c.fill()


def _donguri(c, w, h, x, y, tilt):
    c.save()
    c.translate(x, y)
    c.rotate(tilt)
    pictures._draw_acorn(c, 0, 0, 1.15)
    c.restore()


def _damage(c, w, h):
    star_path(c, w / 2, h / 2, 84, 48, points=10, rot=-math.pi / 2 + 0.1)
    fill_stroke(c, (1.0, 0.85, 0.3), RED, 4)
    star_path(c, w / 2, h / 2, 60, 36, points=10)
    rgba(c, (1.0, 0.55, 0.3))
    c.fill()
    text(c, "ドカッ", w / 2, h / 2, 36, WHITE, outline=darker(RED, 0.3), outline_w=6)


def _heading(c, w, h):
    round_rect(c, 4, 4, w - 8, h - 8, 24)
    fill_stroke(c, (0.98, 0.62, 0.25), WHITE, 4)
    text(c, "おさんぽの結果", w / 2, h / 2, 34, WHITE, outline=darker((0.98, 0.62, 0.25), 0.45), outline_w=5)


DRAWERS = {}


def _register():
    for k in range(1, 7):
        for f in range(3):
            DRAWERS[("Images/gamesprite.png", "jewel_%d_%d" % (k, f))] = _jewel(k, f)
    for d in range(11):
        DRAWERS[("Images/gamesprite.png", "score_digit_%d" % d)] = _digit(d, 30, WHITE, WOOD_DARK)
        DRAWERS[("Images/gamesprite.png", "combo_digit_%d" % d)] = _digit(d, 34, (1.0, 0.85, 0.3), RED)
    g = "Images/gamesprite.png"
    DRAWERS[(g, "arrow")] = _arrow
    DRAWERS[(g, "hint")] = _hint
    DRAWERS[(g, "combo_caption")] = _combo_caption
    DRAWERS[(g, "pause_button")] = _pause
    DRAWERS[(g, "level_frame")] = _level_frame
    DRAWERS[(g, "pause_quit")] = _sheet_button("やめる", "no")
    DRAWERS[(g, "pause_back")] = _sheet_button("もどる", "yes")
    s = "ja/images/game.png"

    def btn(label, style, size):
        return lambda c, w, h: ui.draw_button(c, 3, 3, w - 6, h - 6, label, style, size=size)

    DRAWERS[(s, "pause_button")] = btn("おさんぽをやめる", "no", 24)
    DRAWERS[(s, "retry_button")] = btn("もういちど", "yes", 26)
    DRAWERS[(s, "ball")] = _ball
    DRAWERS[(s, "acorn_icon")] = lambda c, w, h: pictures._draw_acorn(c, w / 2, h / 2 + 1, 1.0)
    DRAWERS[(s, "cheese_icon")] = lambda c, w, h: pictures._draw_cheese_piece(c, w / 2, h / 2 - 10, 1.2)
    for d in range(10):
        DRAWERS[(s, "digit_%d" % d)] = _digit(d, 33, WHITE, WOOD_DARK)
    DRAWERS[(s, "walking_0")] = lambda c, w, h: _runner(c, w, h, 0)
    DRAWERS[(s, "walking_1")] = lambda c, w, h: _runner(c, w, h, 1)
    DRAWERS[(s, "tired_0")] = lambda c, w, h: _runner(c, w, h, 0, "tired")
    DRAWERS[(s, "tired_1")] = lambda c, w, h: _runner(c, w, h, 1, "tired")
    DRAWERS[(s, "hide")] = lambda c, w, h: _runner(c, w, h, 0, "hide")
    DRAWERS[(s, "down")] = lambda c, w, h: _runner(c, w, h, 0, "down")
    for k in (0, 1):
        DRAWERS[(s, "nekomajiro_%d" % k)] = (lambda p: lambda c, w, h: _nekomajiro(c, w, h, p))(k)
        DRAWERS[(s, "marron_%d" % k)] = (lambda p: lambda c, w, h: _marron(c, w, h, p))(k)
        DRAWERS[(s, "flog_%d" % k)] = (lambda p: lambda c, w, h: _frog(c, w, h, p))(k)
        DRAWERS[(s, "owl_%d" % k)] = (lambda p: lambda c, w, h: _owl(c, w, h, p))(k)
        DRAWERS[(s, "mole_%d" % k)] = (lambda p: lambda c, w, h: _mole(c, w, h, p))(k)
    DRAWERS[(s, "flog_jump")] = lambda c, w, h: _frog(c, w, h, 0, jump=True)
    DRAWERS[(s, "mole_peep")] = lambda c, w, h: _mole(c, w, h, 0, peep=True)
    # The acorn icon is cut from inside the first acorn frame, so the acorn sits where the icon is.
    DRAWERS[(s, "donguri_0")] = lambda c, w, h: _donguri(c, w, h, 1431.5 - 1409, 529 - 489, 0.0)
    DRAWERS[(s, "donguri_1")] = lambda c, w, h: _donguri(c, w, h, 34, 31, 0.35)
    DRAWERS[(s, "cake")] = lambda c, w, h: pictures._draw_cheese_piece(c, 1438 - 1409, 605.5 - 569 - 10, 1.2)
    DRAWERS[(s, "damage")] = _damage
    DRAWERS[(s, "result_heading")] = _heading


_register()

# Pictures drawn by another rectangle that overlaps them: skip drawing the later one.
SHARED = {("ja/images/game.png", "acorn_icon"): ("ja/images/game.png", "donguri_0"),
          ("ja/images/game.png", "cheese_icon"): ("ja/images/game.png", "cake")}


def draw_sheet(sheet_name, recipe):
    info = recipe["sheets"][sheet_name]
    surface, ctx = new_canvas(info["width"], info["height"])
    for r in recipe["rects"]:
        if r["sheet"] != sheet_name or r.get("view"):
            continue
        key = (sheet_name, r["name"])
        if key in SHARED:
            continue
        ctx.save()
        ctx.rectangle(r["x"], r["y"], r["w"], r["h"])
        ctx.clip()
        ctx.translate(r["x"], r["y"])
        DRAWERS[key](ctx, r["w"], r["h"])
        ctx.restore()
    return surface


def rect_report(surface, sheet_name, recipe):
    """For each rectangle: inside the sheet, and how many pixels are not fully transparent."""
    surface.flush()
    data = surface.get_data()
    stride = surface.get_stride()
    sw, sh = surface.get_width(), surface.get_height()
    out = []
    for r in recipe["rects"]:
        if r["sheet"] != sheet_name:
            continue
        inside = r["x"] >= 0 and r["y"] >= 0 and r["x"] + r["w"] <= sw and r["y"] + r["h"] <= sh
        count = 0
        x0, x1 = max(0, r["x"]), min(sw, r["x"] + r["w"])
        for y in range(max(0, r["y"]), min(sh, r["y"] + r["h"])):
            row = bytes(data[y * stride + 4 * x0 + 3:y * stride + 4 * x1:4])
            count += len(row) - row.count(0)
        out.append({"sheet": sheet_name, "name": r["name"], "x": r["x"], "y": r["y"], "w": r["w"], "h": r["h"],
                    "inside": inside, "opaquePixels": count})
    return out


# ---------------------------------------------------------------- the puzzle's own pictures

def puzzle_bg():
    s, c = new_canvas(640, 1136)
    vgradient(c, 0, 0, 640, 1136, (0.98, 0.88, 0.72), (0.9, 0.72, 0.55))
    for y in range(0, 1136, 80):
        for x in range(0, 640, 80):
            paw(c, x + 40 + (40 if (y // 80) % 2 else 0), y + 40, 10, WHITE, 0.25)
    # the board: 5 x 5 cells of 91 from (92, 491) on the picture (y down)
    round_rect(c, 80, 479, 479, 479, 26)
    fill_stroke(c, WOOD_LIGHT, WOOD_DARK, 6)
    for r in range(5):
        for col in range(5):
            round_rect(c, 92 + 91 * col + 3, 491 + 91 * r + 3, 85, 85, 14)
            rgba(c, lighter(CREAM, 0.3) if (r + col) % 2 == 0 else CREAM)
            c.fill()
    # the level caption above the board
    text(c, "ねこパズル", 160, 366, 26, WOOD_DARK, outline=WHITE, outline_w=5)
    return s


def game_header():
    s, c = new_canvas(640, 220)
    wood_grain(c, 0, 0, 640, 220, WOOD, seed=81)
    # a window for the time bar, which the game draws beneath the header
    round_rect(c, 122, 24, 398, 36, 18)
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.fill()
    c.set_operator(cairo.OPERATOR_OVER)
    round_rect(c, 120, 22, 402, 40, 20)
    rgba(c, WOOD_DARK)
    c.set_line_width(4)
    c.stroke()
    text(c, "じかん", 64, 42, 20, WHITE, outline=WOOD_DARK, outline_w=4)
    # score plate and coins plate
    round_rect(c, 140, 92, 190, 56, 16)
    fill_stroke(c, (0.3, 0.2, 0.12), lighter(MUSTARD, 0.3), 3)
    text(c, "スコア", 100, 120, 18, WHITE, outline=WOOD_DARK, outline_w=4)
    round_rect(c, 8, 164, 170, 40, 14)
    fill_stroke(c, (0.3, 0.2, 0.12), lighter(MUSTARD, 0.3), 3)
    coin(c, 28, 184, 13)
    # the queue holder: in hand, next, and after that
    # "つぎ" names the middle one (drawn at x 497, y 106 to 186), on a tab above the holder
    round_rect(c, 469, 82, 56, 26, 9)
    fill_stroke(c, PAPER, WOOD_DARK, 3)
    round_rect(c, 360, 100, 272, 98, 20)
    fill_stroke(c, PAPER, WOOD_DARK, 3)
    round_rect(c, 471, 96, 52, 10, 4)
    rgba(c, PAPER)
    c.fill()
    text(c, "つぎ", 497, 93, 15, WOOD_DARK)
    c.rectangle(0, 212, 640, 8)
    rgba(c, WOOD_DARK)
    c.fill()
    return s


def puzzle_coin():
    s, c = new_canvas(44, 52)
    coin(c, 22, 26, 23)
    return s


def nikukyu():
    s, c = new_canvas(60, 60)
    paw(c, 30, 32, 26, (0.98, 0.55, 0.65))
    return s


def count_picture(label, colour, w=300, h=300, size=150):
    s, c = new_canvas(w, h)
    c.arc(w / 2, h / 2, min(w, h) / 2 - 8, 0, 2 * math.pi)
    fill_stroke(c, colour, WHITE, 8)
    text(c, label, w / 2, h / 2 + 4, size, WHITE, outline=darker(colour, 0.4), outline_w=8, max_w=w - 50)
    return s


def banner_picture(label, colour, w, h, size):
    s, c = new_canvas(w, h)
    round_rect(c, 6, 6, w - 12, h - 12, h / 3)
    fill_stroke(c, colour, WHITE, 6)
    text(c, label, w / 2, h / 2, size, WHITE, outline=darker(colour, 0.45), outline_w=7, max_w=w - 40)
    for x in (34, w - 34):
        sparkle(c, x, h / 2, 14, (1.0, 1.0, 0.7))
    return s


def fever_caption():
    s, c = new_canvas(640, 90)
    round_rect(c, 6, 14, 628, 66, 24)
    fill_stroke(c, (0.35, 0.22, 0.14), GOLD, 3)
    text(c, "フィーバー", 120, 47, 28, (1.0, 0.9, 0.3), outline=RED, outline_w=5)
    # the trough the gauge fills (the gauge lies over it, from x 240 to 500)
    round_rect(c, 236, 32, 268, 30, 15)
    rgba(c, (0.12, 0.08, 0.06))
    c.fill()
    star_path(c, 560, 47, 22, 10)
    fill_stroke(c, GOLD, RED, 2)
    return s


def window_small():
    s, c = new_canvas(480, 300)
    round_rect(c, 6, 6, 468, 288, 30)
    fill_stroke(c, (0.3, 0.2, 0.13), lighter(MUSTARD, 0.2), 5)
    text(c, "ポーズ", 240, 48, 30, (1.0, 0.9, 0.55))
    paw(c, 60, 48, 14, lighter(MUSTARD, 0.2), 0.8)
    paw(c, 420, 48, 14, lighter(MUSTARD, 0.2), 0.8)
    return s


TUTORIAL_TEXTS = {
    "t1": "パズルで小判をあつめるにゃ！\nまずは練習してみよう。",
    "t2": "まわりの矢印をタッチすると\n手持ちの玉をその列に打ちこむにゃ。",
    "t3": "打ちこんだ列で、同じ色の玉までの\nあいだの玉がその色に変わるにゃ。",
    "t4": "光っているのが手持ちの玉。\n右どなりは次に来る玉にゃ。",
    "t5": "この盤に玉がならんでいるにゃ。\n同じ色がとなり合うと大チャンス！",
    "t6": "変わった玉とつながった同じ色の玉は\nまとめて消えて小判になるにゃ。",
    "t7": "たくさん消すとフィーバー！\nしばらく小判もスコアも2倍にゃ。",
    "t9": "光っている矢印をタッチしてみよう。\nむらさきの玉がその列に入るにゃ。",
    "t11": "上手にゃ！むらさきの玉が消えたよ。\n次は青い玉の番にゃ。",
    "t12": "今度は右の矢印をタッチするにゃ。\nとなりの青い玉につながるよ。",
    "t13": "すごいにゃ！消えたあとは\n上から新しい玉が落ちてくるよ。",
    "t14": "先頭が同じ色の列や、同じ色が\nない列には打ちこめないにゃ。",
    "t15": "迷ったら少し待つと\n打てる矢印が光ってヒントになるにゃ。",
    "t16": "本番は30秒！\nネコを1匹あつめるごとに1回あそべるにゃ。",
}


def tutorial_page(key):
    s, c = new_canvas(445, 196)
    round_rect(c, 4, 4, 437, 188, 26)
    fill_stroke(c, PAPER, WOOD, 4)
    text(c, TUTORIAL_TEXTS[key], 232, 98, 21, INK, max_w=380)
    paw(c, 28, 30, 10, lighter(WOOD_LIGHT, 0.3), 0.9)
    return s


def t_circle():
    s, c = new_canvas(164, 117)
    ellipse(c, 82, 58.5, 74, 50)
    rgba(c, (1.0, 0.35, 0.3))
    c.set_line_width(7)
    c.stroke()
    return s


def t_nabe_waku():
    s, c = new_canvas(638, 638)
    round_rect(c, 8, 8, 622, 622, 40)
    rgba(c, (1.0, 0.45, 0.3))
    c.set_line_width(10)
    c.set_dash([26, 14])
    c.stroke()
    return s


def t_navi():
    s, c = new_canvas(111, 91)
    cats.draw_cat(c, cats.cat_params(24), 10, 0, 0.455)
    return s


def tap_hand(w, h, mirror):
    s, c = new_canvas(w, h)
    if mirror:
        c.translate(w, 0)
        c.scale(-1, 1)
    round_rect(c, 100, 20, 170, 70, 30)
    fill_stroke(c, (1.0, 0.45, 0.4), WHITE, 4)
    text(c, "タップ！", 185, 55, 30, WHITE) if not mirror else None
    c.save()
    c.translate(60, 56)
    c.rotate(-1.2)
    round_rect(c, -16, -10, 32, 44, 12)
    fill_stroke(c, WHITE, LINE, 3)
    round_rect(c, -7, -40, 14, 34, 7)
    fill_stroke(c, WHITE, LINE, 3)
    c.restore()
    if mirror:
        c.identity_matrix()
        text(c, "タップ！", w - 185, 55, 30, WHITE)
    return s


def t_yes_btn():
    s, c = new_canvas(421, 153)
    ui.draw_button(c, 10, 10, 401, 133, "OK", "yes", size=60)
    return s
