"""The cats of the shop, all from one drawing: coat, pattern, ears, eyes, pose and trimmings are
picked from the cat's id, so each id gets its own cat and the same id always the same cat."""

import math
import random

from .canvas import (BLACK, GOLD, RED, WHITE, darker, ellipse, fill_stroke, lighter, mix, rgba,
                     sparkle, star_path)

LINE = (0.3, 0.18, 0.1)

COATS = [
    ("orange", (0.96, 0.68, 0.35), (0.85, 0.48, 0.2)),
    ("white", (0.98, 0.97, 0.95), (0.85, 0.82, 0.78)),
    ("black", (0.22, 0.2, 0.22), (0.12, 0.11, 0.12)),
    ("grey", (0.62, 0.64, 0.68), (0.45, 0.47, 0.52)),
    ("cream", (0.98, 0.88, 0.7), (0.9, 0.74, 0.52)),
    ("brown", (0.62, 0.43, 0.3), (0.44, 0.28, 0.18)),
    ("silver", (0.82, 0.84, 0.86), (0.55, 0.57, 0.6)),
    ("ginger", (0.9, 0.55, 0.3), (0.7, 0.35, 0.15)),
    ("blue", (0.55, 0.6, 0.72), (0.4, 0.44, 0.56)),
    ("choco", (0.45, 0.3, 0.22), (0.3, 0.18, 0.12)),
    ("fawn", (0.88, 0.76, 0.62), (0.72, 0.57, 0.42)),
]
PATTERNS = ["solid", "tabby", "bicolor", "calico", "points", "spots", "socks"]
EARS = ["pointy", "round", "folded", "big"]
EYES = ["round", "happy", "sleepy", "sparkle", "wink"]
EYE_COLOURS = [(0.45, 0.72, 0.3), (0.95, 0.7, 0.2), (0.35, 0.6, 0.9), (0.6, 0.4, 0.2), (0.3, 0.75, 0.7)]
POSES = ["sit", "paw", "tilt", "loaf"]
MOUTHS = ["w", "smile", "small", "tongue"]
TRIMS = ["none", "bell", "ribbon", "scarf", "flower", "leaf", "band"]
COSTUMES = {71: "frog", 72: "bear", 73: "bunny", 74: "kimono", 75: "chick"}


def cat_params(cat_id):
    rnd = random.Random(cat_id * 7919 + 17)
    p = {
        "id": cat_id,
        # Coat and pattern come straight from the id, so no two ids below 77 share both.
        "coat": COATS[cat_id % len(COATS)],
        "pattern": PATTERNS[(cat_id // len(COATS) + cat_id * 3) % len(PATTERNS)],
        "ears": rnd.choice(EARS),
        "eyes": rnd.choice(EYES),
        "eye_colour": rnd.choice(EYE_COLOURS),
        "pose": rnd.choice(POSES),
        "mouth": rnd.choice(MOUTHS),
        "trim": rnd.choice(TRIMS),
        "trim_colour": rnd.choice([RED, (0.3, 0.5, 0.85), (0.95, 0.55, 0.7), (0.4, 0.65, 0.35), GOLD]),
        "blush": rnd.random() < 0.6,
        "tilt": rnd.choice([-8, -5, 5, 8]),
        "tail_side": rnd.choice([-1, 1]),
        "patch_seed": rnd.randint(0, 10 ** 6),
        "special": 0,
        "costume": None,
    }
    if 51 <= cat_id <= 55:
        p["special"] = 1
    elif 56 <= cat_id <= 60:
        p["special"] = 2
    elif cat_id in COSTUMES:
        p["costume"] = COSTUMES[cat_id]
    if p["pattern"] == "points" and p["coat"][0] in ("black", "choco"):
        p["pattern"] = "bicolor"
    return p


def _head_path(ctx, hx, hy, rx, ry):
    # A soft, slightly wider-than-tall head with full cheeks.
    ctx.new_path()
    ctx.move_to(hx, hy - ry)
    ctx.curve_to(hx + rx * 0.75, hy - ry, hx + rx, hy - ry * 0.35, hx + rx, hy + ry * 0.15)
    ctx.curve_to(hx + rx, hy + ry * 0.75, hx + rx * 0.55, hy + ry, hx, hy + ry)
    ctx.curve_to(hx - rx * 0.55, hy + ry, hx - rx, hy + ry * 0.75, hx - rx, hy + ry * 0.15)
    ctx.curve_to(hx - rx, hy - ry * 0.35, hx - rx * 0.75, hy - ry, hx, hy - ry)
    ctx.close_path()


def _body_path(ctx, p, cx, top, bottom, half_w):
    ctx.new_path()
    ctx.move_to(cx - half_w * 0.55, top)
    ctx.curve_to(cx - half_w * 1.05, top + (bottom - top) * 0.35, cx - half_w * 1.1, bottom - 8,
                 cx - half_w * 0.8, bottom)
    ctx.line_to(cx + half_w * 0.8, bottom)
    ctx.curve_to(cx + half_w * 1.1, bottom - 8, cx + half_w * 1.05, top + (bottom - top) * 0.35,
                 cx + half_w * 0.55, top)
    ctx.close_path()


def _pattern(ctx, p, x0, y0, x1, y1, cx, region):
    base, second = p["coat"][1], p["coat"][2]
    rnd = random.Random(p["patch_seed"] + (0 if region == "head" else 99))
    pat = p["pattern"]
    if pat == "tabby":
        rgba(ctx, second, 0.85)
        ctx.set_line_width(6 if region == "body" else 5)
        if region == "head":
            for dx in (-10, 0, 10):
                ctx.move_to(cx + dx, y0 + 4)
                ctx.line_to(cx + dx * 0.7, y0 + 22)
                ctx.stroke()
            for side in (-1, 1):
                for k in range(2):
                    yy = y0 + (y1 - y0) * (0.45 + 0.12 * k)
                    ctx.move_to(cx + side * (x1 - x0) * 0.5, yy)
                    ctx.line_to(cx + side * (x1 - x0) * 0.36, yy + 3)
                    ctx.stroke()
        else:
            for k in range(4):
                yy = y0 + 14 + k * 18
                for side in (-1, 1):
                    ctx.move_to(cx + side * 60, yy)
                    ctx.curve_to(cx + side * 45, yy + 4, cx + side * 35, yy + 6, cx + side * 26, yy + 2)
                    ctx.stroke()
    elif pat in ("bicolor", "socks"):
        rgba(ctx, WHITE)
        if region == "head" and pat == "bicolor":
            ellipse(ctx, cx, y1 - 12, 30, 22)
            ctx.fill()
            ctx.move_to(cx, y0 + 18)
            ctx.line_to(cx - 12, y1 - 20)
            ctx.line_to(cx + 12, y1 - 20)
            ctx.close_path()
            ctx.fill()
        elif region == "body":
            ellipse(ctx, cx, y0 + 40, 26, 42)
            ctx.fill()
    elif pat == "calico":
        for colour in ((0.95, 0.62, 0.3), (0.25, 0.2, 0.2)):
            rgba(ctx, colour)
            for _ in range(2):
                ellipse(ctx, rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(14, 24), rnd.uniform(11, 20))
                ctx.fill()
    elif pat == "points" and region == "head":
        rgba(ctx, darker(second, 0.35), 0.8)
        ellipse(ctx, cx, y1 - 18, 30, 24)
        ctx.fill()
    elif pat == "spots":
        rgba(ctx, second)
        for _ in range(4 if region == "body" else 3):
            ellipse(ctx, rnd.uniform(x0 + 10, x1 - 10), rnd.uniform(y0 + 6, y1 - 10), rnd.uniform(5, 9),
                    rnd.uniform(5, 8))
            ctx.fill()


def _ear(ctx, p, x, y, side, coat, inner):
    kind = p["ears"]
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(side, 1)
    if kind == "folded":
        ctx.move_to(-16, 6)
        ctx.curve_to(-12, -14, 12, -18, 20, -6)
        ctx.curve_to(12, -2, 2, 4, -16, 6)
        ctx.close_path()
        fill_stroke(ctx, coat, LINE, 3)
    else:
        height = {"pointy": 40, "round": 30, "big": 50}[kind]
        width = {"pointy": 22, "round": 24, "big": 28}[kind]
        ctx.move_to(-width, 10)
        if kind == "round":
            ctx.curve_to(-width, -height, width * 0.6, -height, width, 6)
        else:
            ctx.line_to(-width * 0.15, -height)
            ctx.line_to(width, 4)
        ctx.close_path()
        fill_stroke(ctx, coat, LINE, 3)
        ctx.move_to(-width * 0.55, 6)
        if kind == "round":
            ctx.curve_to(-width * 0.5, -height * 0.6, width * 0.3, -height * 0.6, width * 0.5, 4)
        else:
            ctx.line_to(-width * 0.12, -height * 0.68)
            ctx.line_to(width * 0.5, 4)
        ctx.close_path()
        rgba(ctx, inner)
        ctx.fill()
    ctx.restore()


def _eye(ctx, p, x, y, side):
    style = p["eyes"]
    if style == "wink" and side > 0:
        style = "happy"
    ctx.set_line_width(3.2)
    rgba(ctx, LINE)
    if style == "happy":
        ctx.arc(x, y + 3, 8, math.pi * 1.1, math.pi * 1.9)
        ctx.stroke()
        return
    if style == "sleepy":
        ctx.arc(x, y - 2, 8, math.pi * 0.1, math.pi * 0.9)
        ctx.stroke()
        ctx.move_to(x - 8, y + 1)
        ctx.line_to(x + 8, y + 1)
        ctx.stroke()
        return
    big = style == "sparkle"
    rx, ry = (10, 12) if big else (8, 9.5)
    ellipse(ctx, x, y, rx, ry)
    fill_stroke(ctx, p["eye_colour"], LINE, 2.2)
    ellipse(ctx, x, y + 1, rx * 0.5, ry * 0.72)
    rgba(ctx, (0.12, 0.08, 0.06))
    ctx.fill()
    ellipse(ctx, x - rx * 0.35, y - ry * 0.4, rx * 0.32, ry * 0.28)
    rgba(ctx, WHITE)
    ctx.fill()
    if big:
        ellipse(ctx, x + rx * 0.35, y + ry * 0.35, rx * 0.16, ry * 0.14)
        ctx.fill()


def _face(ctx, p, hx, hy, coat_name):
    eye_y = hy + 2
    for side in (-1, 1):
        _eye(ctx, p, hx + side * 21, eye_y, side)
    if p["blush"]:
        for side in (-1, 1):
            ellipse(ctx, hx + side * 33, hy + 16, 9, 5)
            rgba(ctx, (0.98, 0.55, 0.55), 0.55)
            ctx.fill()
    # Nose
    ctx.move_to(hx - 5, hy + 12)
    ctx.line_to(hx + 5, hy + 12)
    ctx.line_to(hx, hy + 17)
    ctx.close_path()
    fill_stroke(ctx, (0.93, 0.5, 0.55), LINE, 1.5)
    rgba(ctx, LINE)
    ctx.set_line_width(2.4)
    mouth = p["mouth"]
    if mouth in ("w", "tongue"):
        ctx.move_to(hx, hy + 17)
        ctx.curve_to(hx - 1, hy + 23, hx - 8, hy + 24, hx - 10, hy + 19)
        ctx.move_to(hx, hy + 17)
        ctx.curve_to(hx + 1, hy + 23, hx + 8, hy + 24, hx + 10, hy + 19)
        ctx.stroke()
        if mouth == "tongue":
            ellipse(ctx, hx + 3, hy + 25, 4, 4)
            fill_stroke(ctx, (0.95, 0.45, 0.5), LINE, 1.4)
    elif mouth == "smile":
        ctx.move_to(hx - 8, hy + 19)
        ctx.curve_to(hx - 5, hy + 29, hx + 5, hy + 29, hx + 8, hy + 19)
        ctx.close_path()
        fill_stroke(ctx, (0.75, 0.25, 0.3), LINE, 2)
    else:
        ctx.move_to(hx - 4, hy + 21)
        ctx.line_to(hx + 4, hy + 21)
        ctx.stroke()
    # Whiskers, light on a dark coat
    rgba(ctx, WHITE if coat_name in ("black", "choco") else LINE, 0.75)
    ctx.set_line_width(1.6)
    for side in (-1, 1):
        for k, dy in enumerate((-3, 3, 9)):
            ctx.move_to(hx + side * 30, hy + 14 + dy * 0.5)
            ctx.line_to(hx + side * 54, hy + 10 + dy + k)
        ctx.stroke()


def _trim(ctx, p, hx, hy, body_top, cx):
    trim, colour = p["trim"], p["trim_colour"]
    if trim == "bell":
        ctx.move_to(cx - 30, body_top + 6)
        ctx.curve_to(cx - 10, body_top + 14, cx + 10, body_top + 14, cx + 30, body_top + 6)
        rgba(ctx, colour)
        ctx.set_line_width(7)
        ctx.stroke()
        ctx.arc(cx, body_top + 19, 8, 0, 2 * math.pi)
        fill_stroke(ctx, GOLD, LINE, 2)
        ctx.move_to(cx - 5, body_top + 20)
        ctx.line_to(cx + 5, body_top + 20)
        rgba(ctx, LINE)
        ctx.set_line_width(1.5)
        ctx.stroke()
    elif trim == "scarf":
        ctx.move_to(cx - 34, body_top + 2)
        ctx.curve_to(cx - 12, body_top + 16, cx + 12, body_top + 16, cx + 34, body_top + 2)
        ctx.line_to(cx + 34, body_top + 14)
        ctx.curve_to(cx + 12, body_top + 28, cx - 12, body_top + 28, cx - 34, body_top + 14)
        ctx.close_path()
        fill_stroke(ctx, colour, LINE, 2.4)
        ctx.move_to(cx + 14, body_top + 20)
        ctx.line_to(cx + 26, body_top + 50)
        ctx.line_to(cx + 10, body_top + 48)
        ctx.close_path()
        fill_stroke(ctx, colour, LINE, 2.4)
    elif trim == "ribbon":
        bx, by = hx + 30, hy - 40
        for side in (-1, 1):
            ctx.move_to(bx, by)
            ctx.line_to(bx + side * 16, by - 10)
            ctx.line_to(bx + side * 16, by + 10)
            ctx.close_path()
            fill_stroke(ctx, colour, LINE, 2)
        ctx.arc(bx, by, 4.5, 0, 2 * math.pi)
        fill_stroke(ctx, colour, LINE, 2)
    elif trim == "flower":
        fx, fy = hx - 32, hy - 38
        for k in range(5):
            a = k * 2 * math.pi / 5
            ellipse(ctx, fx + 7 * math.cos(a), fy + 7 * math.sin(a), 6, 6)
            fill_stroke(ctx, lighter(colour, 0.35), LINE, 1.5)
        ctx.arc(fx, fy, 4, 0, 2 * math.pi)
        fill_stroke(ctx, GOLD, LINE, 1.5)
    elif trim == "leaf":
        lx, ly = hx + 4, hy - 50
        ctx.move_to(lx, ly + 8)
        ctx.curve_to(lx - 16, ly - 4, lx - 4, ly - 20, lx + 14, ly - 16)
        ctx.curve_to(lx + 12, ly - 2, lx + 6, ly + 6, lx, ly + 8)
        ctx.close_path()
        fill_stroke(ctx, (0.45, 0.68, 0.32), LINE, 2)
    elif trim == "band":
        ctx.move_to(hx - 50, hy - 22)
        ctx.curve_to(hx - 20, hy - 34, hx + 20, hy - 34, hx + 50, hy - 22)
        rgba(ctx, colour)
        ctx.set_line_width(8)
        ctx.stroke()
        ctx.move_to(hx + 46, hy - 22)
        ctx.line_to(hx + 62, hy - 30)
        ctx.move_to(hx + 46, hy - 22)
        ctx.line_to(hx + 60, hy - 12)
        ctx.set_line_width(5)
        ctx.stroke()


def _crown(ctx, hx, hy, grand):
    w = 44 if grand else 36
    top = hy - (78 if grand else 70)
    base = hy - 44
    ctx.move_to(hx - w / 2, base)
    ctx.line_to(hx - w / 2 - 2, top + 10)
    ctx.line_to(hx - w / 4, top + 20)
    ctx.line_to(hx, top)
    ctx.line_to(hx + w / 4, top + 20)
    ctx.line_to(hx + w / 2 + 2, top + 10)
    ctx.line_to(hx + w / 2, base)
    ctx.close_path()
    fill_stroke(ctx, GOLD, darker(GOLD, 0.5), 2.5)
    for dx, c in ((0, RED), (-w / 3, (0.3, 0.55, 0.95)), (w / 3, (0.35, 0.75, 0.4))):
        ctx.arc(hx + dx, base - 8, 3.5 if dx else 3, 0, 2 * math.pi)
        rgba(ctx, c)
        ctx.fill()


def _aura(ctx, p, cx, cy):
    import cairo

    grand = p["special"] == 2
    g = cairo.RadialGradient(cx, cy, 20, cx, cy, 98)
    if grand:
        g.add_color_stop_rgba(0, 1.0, 0.95, 0.7, 0.9)
        g.add_color_stop_rgba(0.6, 0.95, 0.7, 0.95, 0.45)
        g.add_color_stop_rgba(1, 0.6, 0.8, 1.0, 0.0)
    else:
        g.add_color_stop_rgba(0, 1.0, 0.93, 0.6, 0.85)
        g.add_color_stop_rgba(1, 1.0, 0.85, 0.3, 0.0)
    ctx.set_source(g)
    ctx.arc(cx, cy, 98, 0, 2 * math.pi)
    ctx.fill()
    # Rays
    rays = 12
    for k in range(rays):
        a = k * 2 * math.pi / rays + (0.13 if grand else 0)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + 100 * math.cos(a - 0.08), cy + 100 * math.sin(a - 0.08))
        ctx.line_to(cx + 100 * math.cos(a + 0.08), cy + 100 * math.sin(a + 0.08))
        ctx.close_path()
    rgba(ctx, (1.0, 0.92, 0.55), 0.35)
    ctx.fill()


def _cape(ctx, cx, top, bottom):
    ctx.move_to(cx - 30, top + 4)
    ctx.curve_to(cx - 70, top + 40, cx - 72, bottom - 10, cx - 66, bottom)
    ctx.line_to(cx + 66, bottom)
    ctx.curve_to(cx + 72, bottom - 10, cx + 70, top + 40, cx + 30, top + 4)
    ctx.close_path()
    fill_stroke(ctx, (0.75, 0.15, 0.25), LINE, 3)
    ctx.move_to(cx - 36, top + 2)
    ctx.curve_to(cx - 12, top + 14, cx + 12, top + 14, cx + 36, top + 2)
    rgba(ctx, WHITE)
    ctx.set_line_width(9)
    ctx.stroke()
    for dx in (-22, -6, 10, 26):
        ctx.arc(cx + dx, top + 9, 1.6, 0, 2 * math.pi)
        rgba(ctx, BLACK)
        ctx.fill()


def _hood(ctx, kind, hx, hy, rx, ry):
    """Promotional cats wear a costume hood around the face."""
    colours = {"frog": (0.45, 0.75, 0.35), "bear": (0.6, 0.42, 0.28), "bunny": (0.98, 0.92, 0.95),
               "chick": (1.0, 0.85, 0.3)}
    if kind == "kimono":
        return
    c = colours[kind]
    # Hood extras behind the rim
    if kind == "bunny":
        for side in (-1, 1):
            ctx.save()
            ctx.translate(hx + side * 22, hy - ry - 8)
            ctx.rotate(side * 0.18)
            ellipse(ctx, 0, -28, 13, 36)
            fill_stroke(ctx, c, LINE, 3)
            ellipse(ctx, 0, -26, 6, 26)
            rgba(ctx, (0.98, 0.7, 0.78))
            ctx.fill()
            ctx.restore()
    if kind == "bear":
        for side in (-1, 1):
            ctx.arc(hx + side * (rx - 4), hy - ry + 6, 16, 0, 2 * math.pi)
            fill_stroke(ctx, c, LINE, 3)
            ctx.arc(hx + side * (rx - 4), hy - ry + 6, 8, 0, 2 * math.pi)
            rgba(ctx, (0.85, 0.65, 0.5))
            ctx.fill()
    if kind == "frog":
        for side in (-1, 1):
            ctx.arc(hx + side * 26, hy - ry - 2, 17, 0, 2 * math.pi)
            fill_stroke(ctx, c, LINE, 3)
            ctx.arc(hx + side * 26, hy - ry - 2, 9, 0, 2 * math.pi)
            fill_stroke(ctx, WHITE, LINE, 1.5)
            ctx.arc(hx + side * 26, hy - ry, 4.5, 0, 2 * math.pi)
            rgba(ctx, BLACK)
            ctx.fill()
    # The hood ring itself: an outer shape with the face cut out
    ctx.new_path()
    ellipse(ctx, hx, hy + 2, rx + 12, ry + 12)
    ctx.new_sub_path()
    ellipse(ctx, hx, hy + 6, rx - 8, ry - 8)
    ctx.set_fill_rule(1)  # even-odd
    fill_stroke(ctx, c, LINE, 3)
    ctx.set_fill_rule(0)
    if kind == "chick":
        ctx.move_to(hx - 8, hy - ry - 8)
        ctx.curve_to(hx - 6, hy - ry - 26, hx + 4, hy - ry - 22, hx, hy - ry - 8)
        ctx.curve_to(hx + 8, hy - ry - 22, hx + 16, hy - ry - 14, hx + 8, hy - ry - 6)
        fill_stroke(ctx, c, LINE, 2.5)


def draw_cat(ctx, p, ox=0.0, oy=0.0, scale=1.0):
    """Draws cat `p` (from `cat_params`) into a 200 x 200 box at (ox, oy). The head sits in the
    upper part so that a cat peeking out of a pot shows its face."""
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(scale, scale)
    name, coat, second = p["coat"]
    inner = (0.98, 0.72, 0.75)
    cx = 100
    pose = p["pose"]
    loaf = pose == "loaf"
    head_rx, head_ry = 56, 47
    hx, hy = cx, 82 if not loaf else 90
    body_top = hy + 30
    # Nothing below row 184 and nothing wider than the pot: in a pot the cat must not show
    # under or beside it.
    body_bottom = 178
    half_w = 50 if not loaf else 62
    if p["special"]:
        _aura(ctx, p, cx, hy + 10)
    side = p["tail_side"]
    if p["special"] == 2:
        _cape(ctx, cx, body_top, body_bottom)
    # Body
    body_colour = coat
    if p["costume"] == "kimono":
        body_colour = (0.85, 0.35, 0.45)
    _body_path(ctx, p, cx, body_top, body_bottom, half_w)
    fill_stroke(ctx, body_colour, None)
    ctx.save()
    _body_path(ctx, p, cx, body_top, body_bottom, half_w)
    ctx.clip()
    if p["costume"] == "kimono":
        for k in range(5):
            ctx.arc(cx - 40 + k * 20, body_top + 30 + (k % 2) * 26, 6, 0, 2 * math.pi)
            rgba(ctx, (1.0, 0.85, 0.9))
            ctx.fill()
        ctx.move_to(cx - 26, body_top)
        ctx.line_to(cx + 6, body_top + 46)
        ctx.move_to(cx + 26, body_top)
        ctx.line_to(cx - 6, body_top + 46)
        rgba(ctx, WHITE)
        ctx.set_line_width(7)
        ctx.stroke()
        rgba(ctx, GOLD)
        ctx.rectangle(cx - 60, body_top + 48, 120, 14)
        ctx.fill()
    else:
        _pattern(ctx, p, cx - half_w, body_top, cx + half_w, body_bottom, cx, "body")
    ctx.restore()
    _body_path(ctx, p, cx, body_top, body_bottom, half_w)
    fill_stroke(ctx, None, LINE, 3)
    # Tail, curled around the front paws
    ctx.move_to(cx + side * (half_w - 4), body_bottom - 16)
    ctx.curve_to(cx + side * (half_w + 8), body_bottom + 2, cx + side * 20, body_bottom + 6,
                 cx - side * 6, body_bottom - 2)
    rgba(ctx, LINE)
    ctx.set_line_width(15)
    ctx.stroke_preserve()
    rgba(ctx, second if p["pattern"] in ("tabby", "points") else coat)
    ctx.set_line_width(9.5)
    ctx.stroke()
    # Front paws
    paw_colour = WHITE if p["pattern"] in ("socks", "bicolor") else coat
    for s in (-1, 1):
        if pose == "paw" and s == 1:
            continue
        ellipse(ctx, cx + s * 20, body_bottom - 6, 14, 9)
        fill_stroke(ctx, paw_colour, LINE, 2.5)
    if pose == "paw":
        # A beckoning paw raised beside the face, as the lucky cats of shops do.
        ctx.save()
        ctx.translate(cx + 58, hy + 30)
        ellipse(ctx, 0, 0, 14, 22)
        fill_stroke(ctx, paw_colour, LINE, 2.5)
        for dx in (-6, 0, 6):
            ctx.arc(dx, -14, 3, 0, 2 * math.pi)
            rgba(ctx, inner)
            ctx.fill()
        ctx.restore()
    # Head
    ctx.save()
    if pose == "tilt":
        ctx.translate(hx, hy + 40)
        ctx.rotate(math.radians(p["tilt"]))
        ctx.translate(-hx, -(hy + 40))
    if p["costume"] in ("bunny",):
        _hood(ctx, p["costume"], hx, hy, head_rx, head_ry)
    for s in (-1, 1):
        if p["costume"] not in ("frog", "bear", "chick", "bunny"):
            _ear(ctx, p, hx + s * 32, hy - 32, s, coat, inner)
    _head_path(ctx, hx, hy, head_rx, head_ry)
    fill_stroke(ctx, coat, None)
    ctx.save()
    _head_path(ctx, hx, hy, head_rx, head_ry)
    ctx.clip()
    _pattern(ctx, p, hx - head_rx, hy - head_ry, hx + head_rx, hy + head_ry, hx, "head")
    ctx.restore()
    _head_path(ctx, hx, hy, head_rx, head_ry)
    fill_stroke(ctx, None, LINE, 3)
    if p["costume"] in ("frog", "bear", "chick"):
        _hood(ctx, p["costume"], hx, hy, head_rx, head_ry)
    _face(ctx, p, hx, hy + 4, name)
    if not p["costume"]:
        _trim(ctx, p, hx, hy, body_top, cx) if p["trim"] in ("ribbon", "flower", "leaf", "band") else None
    if p["special"]:
        _crown(ctx, hx, hy, p["special"] == 2)
    if p["costume"] == "kimono":
        # A folding fan held up beside the head
        ctx.save()
        ctx.translate(hx - 60, hy + 30)
        for k in range(7):
            a = math.radians(-150 + k * 20)
            ctx.move_to(0, 0)
            ctx.line_to(34 * math.cos(a - 0.17), 34 * math.sin(a - 0.17))
            ctx.line_to(34 * math.cos(a + 0.17), 34 * math.sin(a + 0.17))
            ctx.close_path()
            fill_stroke(ctx, (0.98, 0.6, 0.2) if k % 2 else (1.0, 0.9, 0.6), LINE, 1.6)
        ctx.restore()
    ctx.restore()
    if not p["costume"] and p["trim"] in ("bell", "scarf"):
        _trim(ctx, p, hx, hy, body_top, cx)
    if p["special"]:
        rnd = random.Random(p["id"])
        for _ in range(7 if p["special"] == 2 else 5):
            sparkle(ctx, rnd.uniform(12, 188), rnd.uniform(10, 120), rnd.uniform(5, 10), WHITE, 0.95)
        if p["special"] == 2:
            for _ in range(3):
                star_path(ctx, rnd.uniform(20, 180), rnd.uniform(110, 180), 8, 3.5)
                fill_stroke(ctx, GOLD, darker(GOLD, 0.4), 1.5)
    if p["costume"]:
        # A sticker badge: these cats come from the shop's sticker set.
        star_path(ctx, 172, 26, 20, 10)
        fill_stroke(ctx, (1.0, 0.45, 0.55), WHITE, 3)
        ctx.arc(172, 26, 0.1, 0, 0.1)
        from .canvas import text

        text(ctx, "%d" % (p["id"] - 70), 172, 27, 14, WHITE, bold=True)
    ctx.restore()


def cat_colour_hint(p):
    return mix(p["coat"][1], WHITE, 0.2)
