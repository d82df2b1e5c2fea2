"""Buttons, tabs, headers, windows and small signs of the shop's screens."""

import math

from . import cats, items
from .canvas import (BLACK, CLAY, CREAM, GOLD, INDIGO, INK, LEAF, MUSTARD, ORANGE, PAPER, RED, WHITE,
                     WOOD, WOOD_DARK, WOOD_LIGHT, coin, darker, ellipse, fill_stroke, lighter, new_canvas,
                     paw, rgba, round_rect, sparkle, star_path, text, wood_grain)

LINE = (0.3, 0.18, 0.1)

STYLES = {
    "yes": ((0.98, 0.62, 0.22), (0.85, 0.42, 0.1)),
    "no": ((0.55, 0.62, 0.75), (0.38, 0.44, 0.58)),
    "buy": ((0.95, 0.45, 0.3), (0.75, 0.28, 0.15)),
    "off": ((0.75, 0.73, 0.7), (0.58, 0.56, 0.53)),
    "green": ((0.52, 0.75, 0.4), (0.34, 0.55, 0.25)),
    "blue": ((0.35, 0.62, 0.9), (0.2, 0.42, 0.7)),
    "wood": (WOOD_LIGHT, WOOD),
    "gold": ((0.98, 0.82, 0.3), (0.85, 0.6, 0.12)),
    "pink": ((0.98, 0.6, 0.7), (0.85, 0.4, 0.5)),
    "dark": ((0.4, 0.28, 0.2), (0.26, 0.16, 0.1)),
}


def button(w, h, label, style="yes", size=None, radius=None, icon=None, pad=2, label_dx=0):
    """A rounded, slightly raised button with its label; `pad` keeps a clear edge so neighbours
    on a sheet never bleed in; `label_dx` moves the label off the middle (to leave room for a
    figure the screen writes on the button)."""
    surface, ctx = new_canvas(w, h)
    draw_button(ctx, pad, pad, w - 2 * pad, h - 2 * pad, label, style, size, radius, icon,
                label_dx=label_dx)
    return surface


def draw_button(ctx, x, y, w, h, label, style="yes", size=None, radius=None, icon=None,
                text_colour=WHITE, label_dx=0):
    face, edge = STYLES[style]
    r = radius if radius is not None else min(h / 2.2, 22)
    depth = max(3, h * 0.09)
    round_rect(ctx, x, y + depth, w, h - depth, r)
    fill_stroke(ctx, darker(edge, 0.15), None)
    round_rect(ctx, x, y, w, h - depth, r)
    fill_stroke(ctx, face, darker(edge, 0.25), 2.5)
    round_rect(ctx, x + 5, y + 4, w - 10, (h - depth) * 0.38, r * 0.7)
    rgba(ctx, WHITE, 0.25)
    ctx.fill()
    if label:
        s = size or (h - depth) * 0.5
        tx = x + w / 2 + label_dx
        if icon is not None:
            tx += h * 0.22
        text(ctx, label, tx, y + (h - depth) / 2, s, text_colour, outline=darker(edge, 0.35),
             outline_w=max(3, s * 0.16), max_w=w - 16 - (h * 0.5 if icon else 0))
    if icon is not None:
        icon(ctx, x + h * 0.42, y + (h - depth) / 2, h * 0.3)


def plate(ctx, x, y, w, h, fill=PAPER, edge=WOOD, r=16, width=4):
    round_rect(ctx, x, y, w, h, r)
    fill_stroke(ctx, fill, edge, width)


def window(w, h, fill=PAPER, edge=WOOD, title_band=False):
    """The shop's popup window: a cream paper panel in a wooden frame."""
    surface, ctx = new_canvas(w, h)
    round_rect(ctx, 6, 10, w - 12, h - 14, 28)
    rgba(ctx, BLACK, 0.18)
    ctx.fill()
    round_rect(ctx, 4, 4, w - 8, h - 12, 28)
    fill_stroke(ctx, WOOD_LIGHT, WOOD_DARK, 4)
    round_rect(ctx, 18, 18, w - 36, h - 40, 18)
    fill_stroke(ctx, fill, darker(WOOD_LIGHT, 0.2), 2.5)
    # paw-print corners
    for px, py in ((34, 34), (w - 34, 34), (34, h - 50), (w - 34, h - 50)):
        paw(ctx, px, py, 9, lighter(WOOD_LIGHT, 0.45), 0.9)
    if title_band:
        round_rect(ctx, 40, 30, w - 80, 50, 14)
        rgba(ctx, lighter(MUSTARD, 0.5))
        ctx.fill()
    return surface


# ---------------------------------------------------------------- small icons for buttons

def icon_pot(ctx, cx, cy, r):
    items.draw_donabe(ctx, cx, cy - r * 0.1, r * 1.7, items.pot_glaze(1))


def icon_house(ctx, cx, cy, r):
    ctx.move_to(cx - r * 1.1, cy - r * 0.05)
    ctx.line_to(cx, cy - r * 1.0)
    ctx.line_to(cx + r * 1.1, cy - r * 0.05)
    ctx.close_path()
    fill_stroke(ctx, (0.75, 0.3, 0.25), LINE, 2.5)
    ctx.rectangle(cx - r * 0.75, cy - r * 0.05, r * 1.5, r * 0.95)
    fill_stroke(ctx, CREAM, LINE, 2.5)
    ctx.rectangle(cx - r * 0.2, cy + r * 0.3, r * 0.4, r * 0.6)
    fill_stroke(ctx, WOOD, LINE, 2)
    for dx in (-1, 1):
        ctx.arc(cx + dx * r * 1.15, cy + r * 0.65, r * 0.3, 0, 2 * math.pi)
        fill_stroke(ctx, LEAF, LINE, 2)


def icon_bag(ctx, cx, cy, r):
    ctx.arc(cx, cy - r * 0.45, r * 0.45, math.pi, 2 * math.pi)
    rgba(ctx, LINE)
    ctx.set_line_width(3)
    ctx.stroke()
    round_rect(ctx, cx - r * 0.9, cy - r * 0.45, r * 1.8, r * 1.4, r * 0.25)
    fill_stroke(ctx, (0.95, 0.55, 0.3), LINE, 2.5)
    coin(ctx, cx, cy + r * 0.25, r * 0.42)


def icon_book(ctx, cx, cy, r):
    round_rect(ctx, cx - r, cy - r * 0.85, r * 2, r * 1.7, r * 0.15)
    fill_stroke(ctx, (0.35, 0.55, 0.8), LINE, 2.5)
    ctx.rectangle(cx - r * 0.1, cy - r * 0.85, r * 0.2, r * 1.7)
    rgba(ctx, darker((0.35, 0.55, 0.8), 0.3))
    ctx.fill()
    paw(ctx, cx + r * 0.5, cy, r * 0.32, WHITE)
    paw(ctx, cx - r * 0.5, cy, r * 0.32, WHITE)


def icon_gear(ctx, cx, cy, r):
    for k in range(8):
        a = k * math.pi / 4
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        ctx.rectangle(-r * 0.22, -r * 1.0, r * 0.44, r * 0.5)
        ctx.restore()
    rgba(ctx, (0.55, 0.58, 0.62))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
    fill_stroke(ctx, (0.62, 0.65, 0.7), LINE, 2.5)
    ctx.arc(cx, cy, r * 0.28, 0, 2 * math.pi)
    fill_stroke(ctx, CREAM, LINE, 2)


def icon_jewel(ctx, cx, cy, r):
    draw_jewel(ctx, cx, cy, r * 1.05, 1)
    draw_jewel(ctx, cx + r * 0.7, cy + r * 0.55, r * 0.55, 4)


def icon_letter(ctx, cx, cy, r):
    ctx.rectangle(cx - r, cy - r * 0.65, r * 2, r * 1.3)
    fill_stroke(ctx, WHITE, LINE, 2.5)
    ctx.move_to(cx - r, cy - r * 0.65)
    ctx.line_to(cx, cy + r * 0.1)
    ctx.line_to(cx + r, cy - r * 0.65)
    rgba(ctx, LINE)
    ctx.set_line_width(2.5)
    ctx.stroke()
    paw(ctx, cx, cy + r * 0.2, r * 0.3, RED)


def icon_share(ctx, cx, cy, r):
    ctx.move_to(cx - r, cy)
    ctx.line_to(cx + r, cy - r * 0.8)
    ctx.line_to(cx + r * 0.3, cy + r * 0.9)
    ctx.line_to(cx + r * 0.05, cy + r * 0.2)
    ctx.close_path()
    fill_stroke(ctx, WHITE, LINE, 2)


def icon_star(ctx, cx, cy, r):
    star_path(ctx, cx, cy, r, r * 0.45)
    fill_stroke(ctx, GOLD, LINE, 2)


JEWEL_COLOURS = {
    1: (0.93, 0.3, 0.3),
    2: (0.3, 0.6, 0.95),
    3: (0.4, 0.78, 0.35),
    4: (0.98, 0.78, 0.2),
    5: (0.7, 0.42, 0.88),
    6: (0.98, 0.55, 0.72),
}


def draw_jewel(ctx, cx, cy, r, kind, shine=0.0):
    """Puzzle jewels: six kinds that differ in colour and in shape, so colour-blind players can
    tell them apart too."""
    c = JEWEL_COLOURS[kind]
    ctx.new_path()
    if kind == 1:  # heart-ish round
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
    elif kind == 2:  # diamond
        ctx.move_to(cx, cy - r)
        ctx.line_to(cx + r, cy)
        ctx.line_to(cx, cy + r)
        ctx.line_to(cx - r, cy)
        ctx.close_path()
    elif kind == 3:  # leaf drop
        ctx.move_to(cx, cy - r)
        ctx.curve_to(cx + r * 1.1, cy - r * 0.1, cx + r * 0.7, cy + r, cx, cy + r)
        ctx.curve_to(cx - r * 0.7, cy + r, cx - r * 1.1, cy - r * 0.1, cx, cy - r)
        ctx.close_path()
    elif kind == 4:  # star
        star_path(ctx, cx, cy + r * 0.05, r * 1.08, r * 0.55)
    elif kind == 5:  # hexagon
        for k in range(6):
            a = math.pi / 6 + k * math.pi / 3
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
        ctx.close_path()
    else:  # cat face
        ctx.move_to(cx - r * 0.95, cy - r * 0.95)
        ctx.line_to(cx - r * 0.4, cy - r * 0.55)
        ctx.line_to(cx + r * 0.4, cy - r * 0.55)
        ctx.line_to(cx + r * 0.95, cy - r * 0.95)
        ctx.curve_to(cx + r * 1.1, cy, cx + r * 0.8, cy + r * 0.9, cx, cy + r * 0.9)
        ctx.curve_to(cx - r * 0.8, cy + r * 0.9, cx - r * 1.1, cy, cx - r * 0.95, cy - r * 0.95)
        ctx.close_path()
    path = ctx.copy_path()
    fill_stroke(ctx, c, darker(c, 0.45), max(1.5, r * 0.1))
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ellipse(ctx, cx - r * 0.3, cy - r * 0.35, r * 0.45, r * 0.28)
    rgba(ctx, WHITE, 0.55)
    ctx.fill()
    ellipse(ctx, cx + r * 0.2, cy + r * 0.55, r * 0.8, r * 0.35)
    rgba(ctx, darker(c, 0.2), 0.5)
    ctx.fill()
    ctx.restore()
    if shine > 0:
        sparkle(ctx, cx + r * 0.45, cy - r * 0.45, r * 0.45 * shine, WHITE)


# ---------------------------------------------------------------- tabs

TAB_DEFS = {
    1: ("店内", icon_pot, (0.98, 0.72, 0.4)),
    2: ("店の外", icon_house, (0.6, 0.8, 0.5)),
    3: ("ショップ", icon_bag, (0.98, 0.6, 0.45)),
    4: ("図鑑", icon_book, (0.6, 0.72, 0.95)),
    5: ("設定", icon_gear, (0.78, 0.78, 0.8)),
    6: ("パズル", icon_jewel, (0.95, 0.62, 0.85)),
    7: ("手紙", icon_letter, (0.95, 0.7, 0.62)),
}


def tab(index, highlighted, w=92, h=82):
    """A footer tab; the bottom row's larger tabs scale icon and label with the height."""
    label, icon, colour = TAB_DEFS[index]
    k = h / 82.0
    surface, ctx = new_canvas(w, h)
    face = lighter(colour, 0.25) if highlighted else colour
    round_rect(ctx, 4, 6, w - 8, h - 10, 16)
    fill_stroke(ctx, darker(colour, 0.35), None)
    round_rect(ctx, 4, 3, w - 8, h - 12, 16)
    fill_stroke(ctx, face, WHITE if highlighted else darker(colour, 0.4), 4 if highlighted else 2.5)
    icon(ctx, w / 2, 30 * k, 15 * k)
    text(ctx, label, w / 2, h - 22 * k, 15 * k, WHITE, outline=darker(colour, 0.5), outline_w=4,
         max_w=w - 12)
    if highlighted:
        sparkle(ctx, w - 16, 14, 7, WHITE)
    return surface
