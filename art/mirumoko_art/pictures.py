"""Every picture of the game by file name: each entry draws one file at the size the screens
ask for."""

import math
import random

import cairo

from . import cats, items, ui
from .canvas import (BLACK, CLAY, CLAY_DARK, CREAM, GLAZE, GOLD, INDIGO, INK, LEAF, LEAF_DARK, MUSTARD,
                     ORANGE, PAPER, RED, SKY, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, coin, darker, ellipse,
                     fill_stroke, lighter, mix, new_canvas, paw, rgba, round_rect, scaled, sparkle, star_path,
                     text, vgradient, wood_grain)

LINE = (0.3, 0.18, 0.1)
W, H = 640, 1136


def _cat_surface(cat_id, scale=1.0):
    size = int(200 * scale)
    surface, ctx = new_canvas(size, size)
    cats.draw_cat(ctx, cats.cat_params(cat_id), 0, 0, scale)
    return surface


def _put(ctx, surface, x, y, scale=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    ctx.restore()


def _put_centred(ctx, surface, cx, cy, scale=1.0):
    _put(ctx, surface, cx - surface.get_width() * scale / 2, cy - surface.get_height() * scale / 2, scale)


# ---------------------------------------------------------------- backgrounds

def bg_tennai():
    """Inside the shop: plaster wall, a window with a noren, and three stepped shelves for pots
    (their tops where the pots of the back, middle and front rows stand)."""
    s, c = new_canvas(W, H)
    vgradient(c, 0, 0, W, H, (0.99, 0.92, 0.8), (0.96, 0.84, 0.68))
    # pillars and beams
    for x in (0, 600):
        wood_grain(c, x, 0, 40, 900, WOOD, seed=x + 1, horizontal=False)
    wood_grain(c, 0, 130, W, 26, WOOD_DARK, seed=3)
    # window with a view and a noren
    round_rect(c, 70, 200, 230, 170, 10)
    fill_stroke(c, SKY, WOOD_DARK, 8)
    for k in range(3):
        ellipse(c, 120 + k * 70, 330, 60, 30)
        rgba(c, lighter(LEAF, 0.2))
        c.fill()
    c.move_to(185, 200)
    c.line_to(185, 370)
    c.move_to(70, 285)
    c.line_to(300, 285)
    rgba(c, WOOD_DARK)
    c.set_line_width(6)
    c.stroke()
    for k in range(4):
        c.rectangle(60 + k * 62, 180, 58, 70)
        rgba(c, INDIGO)
        c.fill()
    paw(c, 184, 222, 16, WHITE)
    # menu board
    round_rect(c, 360, 210, 200, 150, 8)
    fill_stroke(c, (0.25, 0.3, 0.26), WOOD, 8)
    # its writing below the coin button, which covers the board's top from 208 to 262
    text(c, "本日のおすすめ", 460, 288, 22, WHITE, bold=True)
    text(c, "ねこ鍋", 460, 328, 30, (1.0, 0.9, 0.5))
    # a lantern, hung low enough to show under the coin button and above the navigator's words
    c.move_to(594, 156)
    c.line_to(594, 272)
    rgba(c, LINE)
    c.set_line_width(2)
    c.stroke()
    ellipse(c, 594, 306, 24, 34)
    fill_stroke(c, (0.95, 0.4, 0.3), LINE, 3)
    text(c, "鍋", 594, 306, 22, WHITE)
    # the navigator's little shelf
    wood_grain(c, 150, 458, 140, 12, WOOD_LIGHT, seed=9)
    # stepped shelves: tops at 550, 687 and 853 from the top
    for top, h, x0, x1, seed in ((550, 137, 80, 560, 11), (687, 166, 30, 610, 12), (853, 60, 0, 640, 13)):
        wood_grain(c, x0, top, x1 - x0, h, WOOD_LIGHT if seed != 12 else WOOD, seed=seed)
        c.rectangle(x0, top, x1 - x0, 8)
        rgba(c, lighter(WOOD_LIGHT, 0.25))
        c.fill()
        c.rectangle(x0, top + 8, x1 - x0, 4)
        rgba(c, WOOD_DARK, 0.6)
        c.fill()
    # the counter where the simmer buttons sit
    wood_grain(c, 0, 880, W, H - 880, WOOD_DARK, seed=21)
    c.rectangle(0, 880, W, 10)
    rgba(c, lighter(WOOD, 0.2))
    c.fill()
    return s


def _tree(c, x, y, r, colour=LEAF):
    c.rectangle(x - r * 0.12, y, r * 0.24, r * 1.2)
    rgba(c, WOOD)
    c.fill()
    for dx, dy, rr in ((0, -r * 0.2, r), (-r * 0.6, r * 0.2, r * 0.7), (r * 0.6, r * 0.2, r * 0.7)):
        c.arc(x + dx, y + dy, rr, 0, 2 * math.pi)
        fill_stroke(c, colour, darker(colour, 0.25), 3)


def bg_tenngai():
    """Outside the shop. The stroll lines this picture up side by side, so its left and right
    edges meet without a seam: everything near an edge repeats with a period of 640."""
    s, c = new_canvas(W, H)
    vgradient(c, 0, 0, W, 700, (0.62, 0.84, 0.96), (0.9, 0.96, 0.98))
    # clouds
    for cx, cy in ((100, 120), (420, 80), (560, 200)):
        for dx in (-30, 0, 30):
            ellipse(c, cx + dx, cy + (abs(dx) / 3), 36, 22)
            rgba(c, WHITE, 0.95)
            c.fill()
    # hills, periodic across the edges
    for base, amp, colour, periods in ((560, 50, (0.62, 0.8, 0.55), 2), (620, 34, (0.5, 0.72, 0.45), 3)):
        c.move_to(0, H)
        for x in range(0, W + 1, 8):
            c.line_to(x, base - amp * (0.5 + 0.5 * math.sin(2 * math.pi * periods * x / W)))
        c.line_to(W, H)
        c.close_path()
        rgba(c, colour)
        c.fill()
    # the shop: roof (where some foods land) and walls
    c.rectangle(150, 360, 340, 390)
    fill_stroke(c, (0.98, 0.93, 0.82), LINE, 3)
    c.move_to(110, 380)
    c.line_to(200, 300)
    c.line_to(440, 300)
    c.line_to(530, 380)
    c.close_path()
    fill_stroke(c, (0.42, 0.36, 0.4), LINE, 3)
    for k in range(8):
        c.move_to(205 + k * 30, 304)
        c.line_to(150 + k * 48, 376)
    rgba(c, (0.3, 0.26, 0.3))
    c.set_line_width(2)
    c.stroke()
    for k in range(4):
        c.rectangle(195 + k * 64, 420, 60, 90)
        rgba(c, INDIGO)
        c.fill()
    paw(c, 320, 462, 20, WHITE)
    c.rectangle(260, 560, 120, 190)
    fill_stroke(c, WOOD, LINE, 3)
    c.rectangle(180, 560, 60, 60)
    fill_stroke(c, SKY, WOOD_DARK, 5)
    c.rectangle(400, 560, 60, 60)
    fill_stroke(c, SKY, WOOD_DARK, 5)
    # a sign on the roof
    round_rect(c, 250, 250, 140, 48, 8)
    fill_stroke(c, WOOD_DARK, LINE, 3)
    text(c, "ミルモコ", 320, 274, 26, (1.0, 0.9, 0.55))
    # trees at the seam, drawn on both sides so the halves meet
    for x in (0, W):
        _tree(c, x, 520, 70)
    _tree(c, 560, 600, 46, (0.55, 0.75, 0.4))
    # the path (the stroll walks on it) and the grass below
    c.rectangle(0, 745, W, 70)
    rgba(c, (0.86, 0.72, 0.5))
    c.fill()
    c.rectangle(0, 745, W, 6)
    rgba(c, (0.7, 0.56, 0.36))
    c.fill()
    vgradient(c, 0, 815, W, H - 815, (0.56, 0.78, 0.42), (0.45, 0.68, 0.34))
    rnd = random.Random(5)
    for _ in range(40):
        x = rnd.uniform(10, W - 10)
        y = rnd.uniform(830, H - 20)
        c.move_to(x - 5, y)
        c.line_to(x, y - 10)
        c.line_to(x + 5, y)
        rgba(c, (0.38, 0.6, 0.3))
        c.set_line_width(2)
        c.stroke()
    for x in (90, 410):
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.arc(x + 7 * math.cos(a), 900 + 7 * math.sin(a), 5, 0, 2 * math.pi)
            rgba(c, (1.0, 0.85, 0.9))
            c.fill()
    return s


def bg_shop():
    s, c = new_canvas(W, H)
    vgradient(c, 0, 0, W, H, (0.98, 0.9, 0.76), (0.93, 0.8, 0.62))
    for row in range(6):
        y = 290 + row * 140
        wood_grain(c, 0, y, W, 16, WOOD, seed=row + 30)
        for k in range(4):
            items.draw_donabe(c, 80 + k * 160, y - 36, 70, items.pot_glaze(row * 4 + k + 1))
    return s


def _bg_paper(tint, seed):
    s, c = new_canvas(W, H)
    vgradient(c, 0, 0, W, H, lighter(tint, 0.6), lighter(tint, 0.35))
    rnd = random.Random(seed)
    for y in range(0, H, 90):
        for x in range(0, W, 90):
            paw(c, x + 45 + (45 if (y // 90) % 2 else 0) - 45 * ((y // 90) % 2), y + 45, 12, WHITE, 0.35)
            if rnd.random() < 0.2:
                sparkle(c, x + 20, y + 20, 6, WHITE, 0.5)
    return s


def bg_zukan1():
    return _bg_paper((0.96, 0.74, 0.5), 1)


def bg_zukan2():
    return _bg_paper((0.6, 0.8, 0.55), 2)


def board():
    """Hangs over the outside view; kept clear in the middle so that nothing under it is hidden:
    a rope of little lanterns along its top edge. The picture's left edge is at x 104.5 and its
    top at y 193 of the screen, so the lanterns hang in pairs on either side of the shop's sign
    (x 250 to 390), right of the "おすすめ" button (to x 140) and low enough on the right to show
    under the coin button (to y 262)."""
    s, c = new_canvas(431, 750)
    rope = ((0, 20), (140, 60), (290, 60), (431, 20))

    def rope_y(x):
        lo, hi = 0.0, 1.0
        for _ in range(40):
            t = (lo + hi) / 2
            bx = sum(w * p[0] for w, p in zip(((1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3), rope))
            lo, hi = (t, hi) if bx < x else (lo, t)
        t = (lo + hi) / 2
        return sum(w * p[1] for w, p in zip(((1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3), rope))

    c.move_to(*rope[0])
    c.curve_to(*rope[1], *rope[2], *rope[3])
    rgba(c, LINE)
    c.set_line_width(3)
    c.stroke()
    for k, x in enumerate((70, 116, 314, 360)):
        cy = 92
        c.move_to(x, rope_y(x))
        c.line_to(x, cy - 18)
        rgba(c, LINE)
        c.set_line_width(2)
        c.stroke()
        ellipse(c, x, cy, 14, 18)
        fill_stroke(c, (0.95, 0.4, 0.3) if k % 2 == 0 else (1.0, 0.85, 0.4), LINE, 2)
        for dy in (-18, 15):
            c.rectangle(x - 7, cy + dy, 14, 3)
            rgba(c, WOOD_DARK)
            c.fill()
    return s


def _cat_in_pot(c, x, y, width, cat_x, cat_y, cat_scale):
    """The game's sign: cat 5 sitting in the first pot, the pot drawn over its lower half."""
    items.draw_donabe(c, x, y, width, items.pot_glaze(1), lid=False)
    _put(c, _cat_surface(5, cat_scale), cat_x, cat_y)
    items.draw_donabe(c, x, y, width, items.pot_glaze(1), lid=False)


def splash():
    s, c = new_canvas(300, 200)
    round_rect(c, 4, 4, 292, 192, 24)
    fill_stroke(c, CREAM, WOOD, 5)
    _cat_in_pot(c, 90, 128, 110, 45, 60, 0.45)
    text(c, "ミルモコ", 210, 80, 34, INK, outline=WHITE, outline_w=6)
    text(c, "ねこ鍋のおみせ", 210, 125, 18, WOOD_DARK)
    text(c, "MIRUMOKO", 210, 160, 14, CLAY)
    return s


def _icon_pot_and_cat(c):
    """The icon's pot with the splash's cat in it, on the 128 x 128 grid."""
    pot = dict(x=64, y=88, width=92)
    items.draw_donabe(c, pot["x"], pot["y"], pot["width"], items.pot_glaze(1), lid=False)
    cat_box = 200 * 0.42
    c.save()
    c.rectangle(22, 8, cat_box, cat_box)
    c.clip()
    cats.draw_cat(c, cats.cat_params(5), 22, 8, 0.42)
    c.restore()
    items.draw_donabe(c, pot["x"], pot["y"], pot["width"], items.pot_glaze(1), lid=False)


def launcher_icon(size):
    """The game's icon: the splash's cat in its pot on a round tile, drawn on a 128 x 128 grid
    scaled to `size` pixels, the cat too, so that every size is sharp."""
    s, c = new_canvas(size, size)
    c.scale(size / 128.0, size / 128.0)
    round_rect(c, 4, 4, 120, 120, 26)
    rgba(c, CREAM)
    c.fill()
    # The pot stands on the tile's lower edge: everything inside the tile, its frame on top.
    c.save()
    round_rect(c, 4, 4, 120, 120, 26)
    c.clip()
    _icon_pot_and_cat(c)
    c.restore()
    round_rect(c, 4, 4, 120, 120, 26)
    rgba(c, WOOD)
    c.set_line_width(5)
    c.stroke()
    return s


def full_bleed_icon(size, share=0.74):
    """The icon for a phone's home screen that shapes it itself (a maskable web app icon, the
    touch icon): cream to every edge, the pot and cat within the middle `share` of it, so that
    the circle of a maskable icon's safe zone (80 per cent) cuts nothing of them."""
    s, c = new_canvas(size, size)
    rgba(c, CREAM)
    c.paint()
    c.translate(size * (1 - share) / 2, size * (1 - share) / 2)
    c.scale(size * share / 128.0, size * share / 128.0)
    # The pot's lower part reaches the tile's edge on the launcher icon: here it is kept whole.
    c.translate(0, -5)
    c.save()
    c.rectangle(4, 4, 120, 126)
    c.clip()
    _icon_pot_and_cat(c)
    c.restore()
    return s


def window_icon():
    """The desktop window's icon: the launcher's icon at 128 x 128."""
    return launcher_icon(128)


def _poster(title, sub, painter, colour):
    s, c = new_canvas(260, 315)
    round_rect(c, 6, 6, 248, 303, 20)
    fill_stroke(c, lighter(colour, 0.55), darker(colour, 0.3), 5)
    round_rect(c, 20, 20, 220, 40, 12)
    rgba(c, colour)
    c.fill()
    text(c, title, 130, 40, 24, WHITE, outline=darker(colour, 0.4), outline_w=4, max_w=210)
    painter(c)
    ui.draw_button(c, 40, 250, 180, 48, sub, "yes", size=22)
    return s


def goto_puzzle():
    def paint(c):
        for k in range(6):
            ui.draw_jewel(c, 60 + (k % 3) * 70, 110 + (k // 3) * 70, 26, k + 1, 1.0)
    return _poster("パズルゲーム", "あそんでみる", paint, (0.85, 0.45, 0.75))


def goto_stamp(variant):
    def paint(c):
        for k in range(3):
            cat = _cat_surface([3, 12, 27, 8, 33, 19, 2, 14, 30][variant * 3 + k], 0.45)
            _put(c, cat, 20 + k * 70 - (10 if k == 1 else 0), 80 + (40 if k == 1 else 0))
    colours = [(0.4, 0.75, 0.45), (0.95, 0.6, 0.3), (0.45, 0.6, 0.9)]
    return _poster("スタンプ発売中", "みてみる", paint, colours[variant])


def stroll_signpost():
    """The signpost outside the shop that leads to the stroll: a wooden post with an arrow board
    pointing right, the way the stroll walks, and an acorn at its foot."""
    s, c = new_canvas(130, 160)
    # shadow and grass at the foot
    ellipse(c, 62, 150, 44, 7)
    rgba(c, BLACK, 0.15)
    c.fill()
    for gx in (26, 40, 86, 100):
        c.move_to(gx - 5, 152)
        c.line_to(gx, 138)
        c.line_to(gx + 5, 152)
        c.close_path()
        fill_stroke(c, LEAF, LEAF_DARK, 1.5)
    # the post
    round_rect(c, 54, 40, 16, 112, 4)
    fill_stroke(c, WOOD, WOOD_DARK, 2.5)
    # the arrow board
    c.move_to(8, 22)
    c.line_to(98, 22)
    c.line_to(124, 50)
    c.line_to(98, 78)
    c.line_to(8, 78)
    c.close_path()
    c.save()
    c.clip_preserve()
    wood_grain(c, 0, 20, 130, 60, WOOD_LIGHT, seed=7, lines=5)
    c.restore()
    c.move_to(8, 22)
    c.line_to(98, 22)
    c.line_to(124, 50)
    c.line_to(98, 78)
    c.line_to(8, 78)
    c.close_path()
    rgba(c, WOOD_DARK)
    c.set_line_width(3)
    c.stroke()
    for nx in (16, 90):
        ellipse(c, nx, 50, 2.5, 2.5)
        rgba(c, WOOD_DARK)
        c.fill()
    text(c, "おさんぽ", 58, 50, 24, WHITE, outline=WOOD_DARK, outline_w=4, max_w=80)
    # a paw print on the post and an acorn at its foot
    paw(c, 62, 100, 6, lighter(WOOD_LIGHT, 0.4), 0.9)
    _draw_acorn(c, 92, 134, 0.8)
    return s


# ---------------------------------------------------------------- front view pieces

def time_button(time_id, minutes, lit, w):
    s, c = new_canvas(w, 105)
    face = (0.98, 0.62, 0.25) if lit else (0.98, 0.92, 0.8)
    round_rect(c, 5, 8, w - 10, 92, 18)
    fill_stroke(c, darker(face, 0.4), None)
    round_rect(c, 5, 4, w - 10, 88, 18)
    fill_stroke(c, face, WOOD_DARK, 3)
    # a little clock
    cx, cy = w / 2, 36
    c.arc(cx, cy, 20, 0, 2 * math.pi)
    fill_stroke(c, WHITE, LINE, 2.5)
    frac = min(1.0, minutes / 480.0)
    c.move_to(cx, cy)
    c.arc(cx, cy, 16, -math.pi / 2, -math.pi / 2 + 2 * math.pi * max(frac, 0.08))
    c.close_path()
    rgba(c, (0.98, 0.5, 0.3) if not lit else RED, 0.8)
    c.fill()
    if minutes >= 60 and minutes % 60 == 0:
        label = "%d時間" % (minutes // 60)
    elif minutes >= 60:
        label = "%d時間%d分" % (minutes // 60, minutes % 60)
    else:
        label = "%d分" % minutes
    text(c, label, w / 2, 74, 22, WHITE if lit else INK, outline=(darker(face, 0.5) if lit else None),
         outline_w=4, max_w=w - 18)
    if lit:
        for k, x in enumerate((w / 2 - 22, w / 2 + 22)):
            c.move_to(x, 14)
            c.curve_to(x - 5, 8, x + 5, 4, x, -2)
            rgba(c, WHITE, 0.9)
            c.set_line_width(3)
            c.stroke()
        sparkle(c, w - 18, 16, 7, WHITE)
    return s


def bar(w, h, colour, stripes=True):
    s, c = new_canvas(w, h)
    round_rect(c, 0, 0, w, h, h / 2)
    rgba(c, colour)
    c.fill()
    round_rect(c, 3, 2, w - 6, h * 0.35, h * 0.2)
    rgba(c, WHITE, 0.35)
    c.fill()
    if stripes:
        c.save()
        round_rect(c, 0, 0, w, h, h / 2)
        c.clip()
        for x in range(-h, w, 16):
            c.move_to(x, h)
            c.line_to(x + h, 0)
            c.line_to(x + h + 7, 0)
            c.line_to(x + 7, h)
            c.close_path()
        rgba(c, WHITE, 0.18)
        c.fill()
        c.restore()
    return s


def materbg():
    s, c = new_canvas(640, 39)
    round_rect(c, 4, 2, 632, 35, 14)
    fill_stroke(c, WOOD_DARK, darker(WOOD_DARK, 0.3), 2)
    text(c, "にこみ時間", 130, 19.5, 20, (1.0, 0.92, 0.7))
    round_rect(c, 251, 6.5, 339, 28, 14)
    rgba(c, (0.15, 0.1, 0.08))
    c.fill()
    return s


def feverbg():
    s, c = new_canvas(55, 55)
    c.arc(27.5, 27.5, 25, 0, 2 * math.pi)
    fill_stroke(c, (1.0, 0.9, 0.6), RED, 3)
    c.move_to(27.5, 8)
    c.curve_to(42, 22, 40, 44, 27.5, 46)
    c.curve_to(15, 44, 13, 22, 27.5, 8)
    rgba(c, (0.98, 0.5, 0.25), 0.6)
    c.fill()
    return s


def tap():
    s, c = new_canvas(163, 60)
    round_rect(c, 4, 6, 120, 46, 22)
    fill_stroke(c, (1.0, 0.45, 0.4), WHITE, 4)
    text(c, "タップ！", 64, 29, 24, WHITE)
    # a pointing hand
    c.save()
    c.translate(138, 30)
    c.rotate(-0.6)
    round_rect(c, -10, -6, 20, 30, 9)
    fill_stroke(c, WHITE, LINE, 2.5)
    round_rect(c, -5, -24, 10, 24, 5)
    fill_stroke(c, WHITE, LINE, 2.5)
    c.restore()
    return s


def header_main():
    s, c = new_canvas(640, 136)
    wood_grain(c, 0, 0, 640, 120, WOOD, seed=41)
    # a row of roof tiles along the lower edge
    for k in range(17):
        ellipse(c, k * 40, 118, 24, 16)
        fill_stroke(c, (0.45, 0.4, 0.45), LINE, 2)
    c.rectangle(0, 0, 640, 16)
    rgba(c, WOOD_DARK)
    c.fill()
    return s


def status_star():
    s, c = new_canvas(84, 88)
    star_path(c, 42, 48, 40, 21)
    fill_stroke(c, GOLD, darker(GOLD, 0.45), 3.5)
    star_path(c, 42, 48, 30, 15)
    rgba(c, darker(GOLD, 0.12))
    c.fill()
    text(c, "Lv", 42, 14, 14, WOOD_DARK, outline=WHITE, outline_w=3)
    return s


def status_exp():
    s, c = new_canvas(255, 64)
    round_rect(c, 0, 0, 255, 22, 11)
    fill_stroke(c, (0.15, 0.1, 0.08), WHITE, 2)
    round_rect(c, 0, 24, 255, 38, 14)
    fill_stroke(c, (0.32, 0.2, 0.12), (0.98, 0.85, 0.5), 2.5)
    c.arc(43.5, 38, 14, 0, 2 * math.pi)
    fill_stroke(c, CREAM, darker(GOLD, 0.3), 2)
    text(c, "×", 22, 39, 14, (1.0, 0.85, 0.5))
    coin(c, 70, 42, 10)
    return s


def small_coin(kind):
    s, c = new_canvas(45, 57)
    if kind == 1:
        coin(c, 22.5, 28.5, 26)
    elif kind == 2:
        ellipse(c, 22.5, 28.5, 17, 23)
        fill_stroke(c, (0.85, 0.87, 0.9), (0.5, 0.52, 0.56), 2.5)
        text(c, "五", 22.5, 29, 16, (0.45, 0.47, 0.5))
    else:
        c.arc(22.5, 28.5, 15, 0, 2 * math.pi)
        fill_stroke(c, (0.85, 0.55, 0.3), (0.55, 0.32, 0.15), 2.5)
        c.rectangle(18.5, 24.5, 8, 8)
        rgba(c, (0.55, 0.32, 0.15))
        c.fill()
    return s


def speech(text_s, w=287, h=57, tail="left"):
    s, c = new_canvas(w, h)
    round_rect(c, 14, 3, w - 18, h - 8, 20)
    fill_stroke(c, WHITE, WOOD_DARK, 2.5)
    c.move_to(16, 22)
    c.line_to(2, 30)
    c.line_to(16, 36)
    fill_stroke(c, WHITE, None)
    c.move_to(15, 22)
    c.line_to(2, 30)
    c.line_to(15, 36)
    rgba(c, WOOD_DARK)
    c.set_line_width(2.5)
    c.stroke()
    text(c, text_s, 14 + (w - 18) / 2, h / 2 - 2, 19, INK, max_w=w - 40)
    return s


def navi_chara():
    s, c = new_canvas(100, 80)
    cats.draw_cat(c, cats.cat_params(24), 10, 0, 0.4)
    return s


# ---------------------------------------------------------------- shop

def header_shop():
    s, c = new_canvas(640, 136)
    wood_grain(c, 0, 0, 640, 136, WOOD_LIGHT, seed=51)
    # The coins are written right-aligned over x 320 to 610 of the screen; the unit sits just
    # past that, at the end of the box.
    round_rect(c, 300, 14, 337, 48, 20)
    fill_stroke(c, (0.32, 0.2, 0.12), (0.98, 0.85, 0.5), 3)
    coin(c, 326, 38, 16)
    text(c, "両", 624, 38, 18, (1.0, 0.9, 0.6))
    text(c, "おかね", 160, 38, 26, WHITE, outline=WOOD_DARK, outline_w=5)
    c.rectangle(0, 118, 640, 18)
    rgba(c, WOOD_DARK)
    c.fill()
    return s


def shop_tab(label, on):
    s, c = new_canvas(153, 44)
    face = (0.98, 0.62, 0.25) if on else (0.9, 0.84, 0.74)
    round_rect(c, 3, 3, 147, 40, 14)
    fill_stroke(c, face, WOOD_DARK, 2.5)
    text(c, label, 76.5, 23, 21, WHITE if on else WOOD_DARK, outline=(darker(face, 0.45) if on else None),
         outline_w=4)
    return s


def unlock_badge(level):
    s, c = new_canvas(117, 48)
    round_rect(c, 3, 6, 111, 38, 14)
    fill_stroke(c, (0.3, 0.3, 0.34), WHITE, 2.5)
    # padlock
    c.arc(22, 20, 7, math.pi, 2 * math.pi)
    rgba(c, WHITE)
    c.set_line_width(3)
    c.stroke()
    round_rect(c, 13, 20, 18, 15, 3)
    rgba(c, GOLD)
    c.fill()
    text(c, "Lv%dで解放" % level, 72, 25, 17, WHITE, max_w=80)
    return s


def list_row(colour):
    s, c = new_canvas(640, 150)
    round_rect(c, 8, 6, 624, 138, 18)
    fill_stroke(c, colour, WOOD, 3)
    round_rect(c, 20, 22, 116, 116, 14)
    fill_stroke(c, WHITE, darker(colour, 0.15), 2)
    c.move_to(150, 80)
    c.line_to(470, 80)
    rgba(c, darker(colour, 0.2))
    c.set_line_width(1.5)
    c.set_dash([4, 4])
    c.stroke()
    c.set_dash([])
    return s


def letter_row():
    """A row of the letters list: paper with a clay tab at the top left for the white number,
    the first line beside it and a wooden name plate above the button for the white sender."""
    s, c = new_canvas(640, 150)
    round_rect(c, 8, 6, 624, 138, 18)
    fill_stroke(c, (0.99, 0.95, 0.92), WOOD, 3)
    round_rect(c, 14, 10, 104, 36, 12)
    fill_stroke(c, darker(CLAY, 0.05), lighter(CLAY, 0.35), 2)
    round_rect(c, 446, 24, 186, 38, 12)
    fill_stroke(c, WOOD, darker(WOOD, 0.25), 2)
    c.move_to(130, 52)
    c.line_to(428, 52)
    rgba(c, darker((0.99, 0.93, 0.93), 0.25))
    c.set_line_width(1.5)
    c.set_dash([4, 4])
    c.stroke()
    c.set_dash([])
    return s


def soldout():
    s, c = new_canvas(142, 74)
    c.translate(71, 37)
    c.rotate(-0.18)
    round_rect(c, -62, -24, 124, 48, 8)
    fill_stroke(c, (1, 1, 1), RED, 4)
    round_rect(c, -56, -18, 112, 36, 5)
    rgba(c, RED)
    c.set_line_width(1.5)
    c.stroke()
    text(c, "売り切れ", 0, 1, 24, RED)
    return s


def bg_banner():
    s, c = new_canvas(640, 100)
    wood_grain(c, 0, 0, 640, 100, WOOD_DARK, seed=61)
    text(c, "ミルモコ ねこ鍋のおみせ", 320, 50, 24, (1.0, 0.88, 0.6))
    return s


def header_band(title, icon):
    s, c = new_canvas(640, 120)
    wood_grain(c, 0, 0, 640, 120, WOOD, seed=71)
    icon(c, 40, 30, 18)
    text(c, title, 70, 28, 28, WHITE, align="left", outline=WOOD_DARK, outline_w=5)
    c.rectangle(0, 106, 640, 14)
    rgba(c, WOOD_DARK)
    c.fill()
    return s


def arrow_button(w, h, label, direction, enabled=True):
    s, c = new_canvas(w, h)
    style = "yes" if enabled else "off"
    ui.draw_button(c, 2, 2, w - 4, h - 4, "", style)
    face_h = h - 4 - max(3, (h - 4) * 0.09)
    cy = 2 + face_h / 2
    ax = 24 if direction < 0 else w - 24
    c.move_to(ax + direction * 10, cy)
    c.line_to(ax - direction * 8, cy - 12)
    c.line_to(ax - direction * 8, cy + 12)
    c.close_path()
    fill_stroke(c, WHITE, darker(ui.STYLES[style][1], 0.3), 2)
    text(c, label, w / 2 + (8 if direction < 0 else -8), cy, 22, WHITE,
         outline=darker(ui.STYLES[style][1], 0.35), outline_w=4)
    return s


def page_plate(w, h):
    s, c = new_canvas(w, h)
    round_rect(c, 3, 3, w - 6, h - 6, 18)
    fill_stroke(c, (0.32, 0.2, 0.12), (0.98, 0.85, 0.5), 3)
    return s


def chara_zukan():
    s, c = new_canvas(292, 252)
    round_rect(c, 4, 4, 284, 244, 20)
    fill_stroke(c, PAPER, WOOD, 4)
    # the number's tab: ink on the cat album, white on the food album, a tone both read on
    round_rect(c, 14, 10, 84, 30, 12)
    fill_stroke(c, lighter(CLAY, 0.2), lighter(CLAY, 0.45), 2)
    round_rect(c, 14, 46, 264, 192, 14)
    rgba(c, lighter(MUSTARD, 0.7))
    c.fill()
    ellipse(c, 146, 222, 80, 12)
    rgba(c, BLACK, 0.08)
    c.fill()
    return s


def popup_zukan():
    """The album's card. Its number sits on a clay tab at the top left: white on the food card,
    ink on the cat card, so the tab's tone is one both read on."""
    s = ui.window(518, 446)
    c = scaled(cairo.Context(s))
    round_rect(c, 24, 21, 124, 40, 12)
    fill_stroke(c, darker(CLAY, 0.05), lighter(CLAY, 0.35), 2)
    # the picture's cushion on the left
    ellipse(c, 140, 330, 90, 18)
    rgba(c, BLACK, 0.08)
    c.fill()
    # a line under the name, left of the cat card's stars and clear of the longest names
    round_rect(c, 160, 56, 176, 6, 3)
    rgba(c, lighter(MUSTARD, 0.4))
    c.fill()
    return s


def zukan_line():
    s, c = new_canvas(233, 6)
    c.move_to(0, 3)
    c.line_to(233, 3)
    rgba(c, WOOD_LIGHT)
    c.set_line_width(2)
    c.set_dash([6, 4])
    c.stroke()
    return s


def icon_rea():
    s, c = new_canvas(25, 25)
    star_path(c, 12.5, 13.5, 12, 5.5)
    fill_stroke(c, GOLD, darker(GOLD, 0.45), 1.5)
    return s


def btn_tweet():
    s, c = new_canvas(600, 150)
    ui.draw_button(c, 40, 20, 520, 110, "シェアしてネコを早く呼ぶ", "blue", size=32, icon=ui.icon_share)
    return s


def btn_close():
    s, c = new_canvas(74, 68)
    c.arc(37, 34, 30, 0, 2 * math.pi)
    fill_stroke(c, RED, WHITE, 4)
    c.move_to(27, 20)
    c.line_to(47, 40)
    c.move_to(47, 20)
    c.line_to(27, 40)
    rgba(c, WHITE)
    c.set_line_width(5)
    c.stroke()
    text(c, "とじる", 37, 52, 12, WHITE)
    return s


def ad_icon():
    s, c = new_canvas(57, 57)
    round_rect(c, 2, 2, 53, 53, 12)
    fill_stroke(c, (0.3, 0.75, 0.4), WHITE, 2)
    cat = _cat_surface(72, 0.2)
    _put(c, cat, 8, 4)
    text(c, "スタンプ", 28.5, 48, 10, WHITE)
    return s


def levelup():
    s, c = new_canvas(398, 88)
    c.move_to(10, 20)
    c.line_to(60, 20)
    c.line_to(60, 78)
    c.line_to(10, 78)
    c.line_to(26, 49)
    c.close_path()
    c.move_to(388, 20)
    c.line_to(338, 20)
    c.line_to(338, 78)
    c.line_to(388, 78)
    c.line_to(372, 49)
    c.close_path()
    fill_stroke(c, darker(RED, 0.2), LINE, 2.5)
    round_rect(c, 40, 8, 318, 62, 10)
    fill_stroke(c, RED, LINE, 2.5)
    text(c, "レベルアップ！", 199, 39, 34, WHITE, outline=darker(RED, 0.4), outline_w=5)
    sparkle(c, 52, 16, 9, GOLD)
    sparkle(c, 346, 60, 9, GOLD)
    return s


def puzzle_icon():
    s, c = new_canvas(144, 144)
    round_rect(c, 4, 4, 136, 136, 28)
    fill_stroke(c, (0.55, 0.35, 0.75), WHITE, 4)
    for k in range(4):
        ui.draw_jewel(c, 44 + (k % 2) * 56, 44 + (k // 2) * 48, 20, k + 1, 1.0)
    text(c, "パズル", 72, 124, 20, WHITE)
    return s


def reward():
    s = ui.window(520, 650)
    c = cairo.Context(s)
    text(c, "小判をもらおう！", 260, 80, 36, INK)
    for k in range(5):
        coin(c, 130 + k * 65, 170 + (k % 2) * 14, 26)
    text(c, "おすすめのアプリを\n見たり遊んだりすると\n小判がもらえるにゃ！", 260, 300, 28, INK)
    cat = _cat_surface(1, 0.7)
    _put(c, cat, 190, 380)
    return s


def init_panel():
    s = ui.window(640, 900)
    c = cairo.Context(s)
    round_rect(c, 170, 40, 300, 60, 18)
    fill_stroke(c, WOOD, WOOD_DARK, 3)
    text(c, "せってい", 320, 70, 32, WHITE)
    # rows of the two switches (their buttons sit at x 420 on 165 and 255 from the top) and of
    # the save transfer (its button at x 465 on 345)
    for y, label in ((165, "サウンド"), (255, "おしらせ"), (345, "データ引き継ぎ")):
        round_rect(c, 50, y - 38, 540, 76, 16)
        rgba(c, lighter(MUSTARD, 0.6))
        c.fill()
        text(c, label, 80, y, 30, INK, align="left")
    text(c, "ほかのアプリもあそんでね", 320, 540, 22, WOOD_DARK)
    cat = _cat_surface(9, 0.8)
    _put(c, cat, 240, 660)
    return s


def switch(on):
    s, c = new_canvas(134, 64)
    round_rect(c, 4, 6, 126, 52, 26)
    fill_stroke(c, (0.4, 0.75, 0.35) if on else (0.7, 0.68, 0.66), LINE, 2.5)
    kx = 100 if on else 34
    c.arc(kx, 32, 22, 0, 2 * math.pi)
    fill_stroke(c, WHITE, LINE, 2.5)
    text(c, "ON" if on else "OFF", 50 if on else 86, 32, 22, WHITE, outline=LINE, outline_w=3)
    return s


# ---------------------------------------------------------------- help pages

HELP_PAGES = {
    1: ("ミルモコへようこそ！", "ここは魔法の土鍋のおみせ。\n土鍋で煮込んでいると\nネコがやってくるにゃ。", "cat"),
    2: ("煮込んでみよう", "下の時間ボタンをタップして\n煮込む時間をえらぶにゃ。\n長く煮込むほどたくさん来るにゃ。",
        "time"),
    3: ("おみせの外", "おみせの外には小判や具材が\n落ちていることがあるにゃ。\nおみせを閉じていても増えるよ。",
        "outside"),
    4: ("ひろい方", "落ちている物をタッチするか\n指でなぞると拾えるにゃ。\n具材は煮込みに使えるよ。", "swipe"),
    5: ("おさんぽ", "ネコがおさんぽに出かけるにゃ。\n画面をおしっぱなしにすると\nころころ転がって速く進むよ。",
        "ball"),
    6: ("スタミナ", "転がるとゲージがへっていくにゃ。\nゲージがなくなると\nしばらく歩くことしかできないよ。",
        "gauge"),
    7: ("具材を入れる", "煮込むときに具材を入れると\nめずらしいネコが来たり\nしばらく早く来るようになるにゃ。",
        "food"),
    8: ("ネコをあつめる", "土鍋がコンコン鳴ったら\nタップしてふたを開けて\nもう一度タップで小判ゲット！",
        "knock"),
    9: ("レベルアップ！", "ネコたちから手紙がとどくと\nレベルが上がるにゃ。\nショップで新しい土鍋が買えるよ。",
        "letter"),
    10: ("プレゼント", "お祝いに具材をもらったにゃ！\n次の煮込みで入れてみてね。\n具材はショップでも買えるよ。",
         "food"),
    11: ("ひろいもの", "ドングリを拾うと小判に、\nチーズを拾うと具材になるにゃ。\nたくさん拾ってね。", "acorn"),
    12: ("気をつけて", "ほかの生き物にぶつかると\nおさんぽはおしまいにゃ。\n転がってうまくよけてね。",
         "hazard"),
    20: ("パズルで小判", "ネコを1匹あつめるごとに\nパズルが1回あそべるにゃ。\n上のパズルボタンからどうぞ。",
         "jewel"),
    101: ("図鑑とシェア", "あつめたネコは図鑑で見られるにゃ。\nカードをシェアすると\nしばらくネコが早く来るよ。",
          "book"),
}


def _help_art(c, kind, x, y):
    if kind == "cat":
        _put_centred(c, _cat_surface(5, 0.55), x, y)
    elif kind == "time":
        _put_centred(c, time_button(2, 30, True, 110), x, y)
    elif kind == "outside":
        coin(c, x - 30, y + 10, 22)
        _put_centred(c, items.food_surface(2), x + 30, y, 0.7)
    elif kind == "swipe":
        for k in range(3):
            _put_centred(c, items.food_surface(k + 3), x - 50 + k * 50, y + 10, 0.45)
        c.move_to(x - 70, y + 30)
        c.curve_to(x - 20, y - 10, x + 20, y + 40, x + 70, y)
        rgba(c, RED)
        c.set_line_width(4)
        c.set_dash([8, 6])
        c.stroke()
        c.set_dash([])
    elif kind == "ball":
        c.arc(x, y, 36, 0, 2 * math.pi)
        fill_stroke(c, (0.96, 0.68, 0.35), LINE, 3)
        c.arc(x, y, 22, 0.5, 4.8)
        rgba(c, (0.85, 0.48, 0.2))
        c.set_line_width(6)
        c.stroke()
    elif kind == "gauge":
        round_rect(c, x - 70, y - 14, 140, 28, 14)
        fill_stroke(c, (1.0, 0.7, 0.0), LINE, 2)
        round_rect(c, x - 66, y - 9, 60, 18, 9)
        rgba(c, (1.0, 1.0, 0.0))
        c.fill()
    elif kind == "food":
        _put_centred(c, items.food_surface(11), x - 35, y, 0.75)
        _put_centred(c, items.food_surface(3), x + 35, y, 0.75)
    elif kind == "knock":
        items.draw_donabe(c, x, y + 6, 100, items.pot_glaze(1))
        text(c, "コンコン", x, y - 40, 22, RED, outline=WHITE, outline_w=5)
    elif kind == "letter":
        ui.icon_letter(c, x, y, 40)
    elif kind == "acorn":
        _draw_acorn(c, x - 35, y, 1.3)
        _draw_cheese_piece(c, x + 35, y, 1.1)
    elif kind == "hazard":
        _draw_chestnut(c, x, y, 1.6)
    elif kind == "jewel":
        for k in range(3):
            ui.draw_jewel(c, x - 45 + k * 45, y, 20, k + 1, 1.0)
    elif kind == "book":
        ui.icon_book(c, x, y, 36)


def help_page(page):
    title, body, art = HELP_PAGES[page]
    s = ui.window(483, 346)
    c = cairo.Context(s)
    round_rect(c, 40, 30, 403, 52, 16)
    rgba(c, lighter(MUSTARD, 0.45))
    c.fill()
    text(c, title, 241.5, 56, 28, INK)
    text(c, body, 302, 200, 24, INK, max_w=318)
    _help_art(c, art, 88, 205)
    return s


# ---------------------------------------------------------------- the stroll's figures, shared

def _draw_acorn(c, x, y, k=1.0):
    ellipse(c, x, y + 4 * k, 12 * k, 14 * k)
    fill_stroke(c, (0.75, 0.45, 0.2), LINE, 2)
    c.move_to(x - 14 * k, y - 2 * k)
    c.curve_to(x - 12 * k, y - 16 * k, x + 12 * k, y - 16 * k, x + 14 * k, y - 2 * k)
    c.close_path()
    fill_stroke(c, (0.55, 0.38, 0.22), LINE, 2)
    c.move_to(x, y - 12 * k)
    c.line_to(x + 2 * k, y - 18 * k)
    rgba(c, LINE)
    c.set_line_width(2.5 * k)
    c.stroke()
    ellipse(c, x - 4 * k, y + 2 * k, 3 * k, 5 * k)
    rgba(c, WHITE, 0.4)
    c.fill()


def _draw_cheese_piece(c, x, y, k=1.0):
    c.move_to(x - 24 * k, y + 16 * k)
    c.line_to(x + 24 * k, y + 2 * k)
    c.line_to(x + 24 * k, y + 22 * k)
    c.line_to(x - 24 * k, y + 30 * k)
    c.close_path()
    fill_stroke(c, (0.98, 0.8, 0.3), LINE, 2)
    c.move_to(x - 24 * k, y + 16 * k)
    c.line_to(x + 24 * k, y + 2 * k)
    c.line_to(x + 8 * k, y - 14 * k)
    c.close_path()
    fill_stroke(c, (1.0, 0.9, 0.45), LINE, 2)
    for dx, dy, r in ((-8, 20, 3.5), (8, 16, 4), (18, 12, 2.5)):
        c.arc(x + dx * k, y + dy * k, r * k, 0, 2 * math.pi)
        rgba(c, (0.88, 0.62, 0.18))
        c.fill()


def _draw_chestnut(c, x, y, k=1.0):
    for j in range(16):
        a = j * 2 * math.pi / 16
        c.move_to(x + 16 * k * math.cos(a), y + 16 * k * math.sin(a))
        c.line_to(x + 27 * k * math.cos(a), y + 27 * k * math.sin(a))
    rgba(c, (0.45, 0.55, 0.25))
    c.set_line_width(2.5 * k)
    c.stroke()
    c.arc(x, y, 19 * k, 0, 2 * math.pi)
    fill_stroke(c, (0.6, 0.68, 0.3), LINE, 2)
    ellipse(c, x, y + 3 * k, 11 * k, 10 * k)
    fill_stroke(c, (0.55, 0.3, 0.15), LINE, 1.5)
    for dx in (-4, 4):
        c.arc(x + dx * k, y + 1 * k, 1.8 * k, 0, 2 * math.pi)
        rgba(c, WHITE)
        c.fill()
