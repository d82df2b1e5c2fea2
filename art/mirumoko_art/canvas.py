"""Drawing helpers shared by every picture of the shop: palette, shapes, text, saving."""

import contextlib
import math
import os

import cairo

# The shop's palette: warm clay, wood and cream, with a few bright accents.
CREAM = (1.0, 0.957, 0.863)
PAPER = (0.992, 0.976, 0.925)
WOOD = (0.608, 0.396, 0.216)
WOOD_LIGHT = (0.78, 0.56, 0.34)
WOOD_DARK = (0.38, 0.23, 0.11)
INK = (73 / 255, 17 / 255, 0.0)
CLAY = (0.78, 0.43, 0.27)
CLAY_DARK = (0.52, 0.27, 0.16)
GLAZE = (0.36, 0.23, 0.17)
RED = (0.85, 0.33, 0.28)
ORANGE = (0.95, 0.6, 0.25)
MUSTARD = (0.93, 0.72, 0.3)
GOLD = (0.98, 0.8, 0.2)
LEAF = (0.48, 0.65, 0.36)
LEAF_DARK = (0.3, 0.47, 0.24)
SKY = (0.74, 0.89, 0.95)
INDIGO = (0.23, 0.31, 0.48)
GREY = (0.6, 0.6, 0.6)
WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)

_FONT_FAMILY = None


def font_family():
    """The Japanese font found by name through fontconfig; the first installed one wins."""
    global _FONT_FAMILY
    if _FONT_FAMILY is None:
        _FONT_FAMILY = "IPAGothic"
        try:
            import subprocess

            names = subprocess.run(["fc-list", ":lang=ja", "family"], capture_output=True, text=True,
                                   check=False).stdout
            for candidate in ("IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "Noto Sans JP"):
                if candidate in names:
                    _FONT_FAMILY = candidate
                    break
        except OSError:
            pass
    return _FONT_FAMILY


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t=0.3):
    return mix(c, WHITE, t)


def darker(c, t=0.3):
    return mix(c, BLACK, t)


# Pixels per design point of the picture being drawn: 1 draws a picture at the size the game
# places it by; a picture the game shows larger somewhere is drawn again at that size, by the
# same drawing code in the same design units.
_SCALE = 1.0


@contextlib.contextmanager
def drawn_at(scale):
    """Every canvas made inside has `scale` pixels per design point."""
    global _SCALE
    before = _SCALE
    _SCALE = scale
    try:
        yield
    finally:
        _SCALE = before


def scaled(ctx):
    """A context on a canvas of this drawing, in design units."""
    ctx.scale(_SCALE, _SCALE)
    return ctx


def new_canvas(w, h):
    """A transparent canvas w x h design points, in design units."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(round(int(w) * _SCALE)),
                                 int(round(int(h) * _SCALE)))
    ctx = scaled(cairo.Context(surface))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def save(surface, out_dir, name):
    path = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.flush()
    surface.write_to_png(path)
    return name


def rgba(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def round_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def fill_stroke(ctx, fill, stroke=None, width=2.0, alpha=1.0):
    if fill is not None:
        rgba(ctx, fill, alpha)
        if stroke is not None:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if stroke is not None:
        rgba(ctx, stroke, alpha)
        ctx.set_line_width(width)
        ctx.stroke()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def sparkle(ctx, cx, cy, r, color=WHITE, alpha=1.0):
    """A four-pointed twinkle."""
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.15, cy - r * 0.15, cx + r * 0.15, cy - r * 0.15, cx + r, cy)
    ctx.curve_to(cx + r * 0.15, cy + r * 0.15, cx + r * 0.15, cy + r * 0.15, cx, cy + r)
    ctx.curve_to(cx - r * 0.15, cy + r * 0.15, cx - r * 0.15, cy + r * 0.15, cx - r, cy)
    ctx.curve_to(cx - r * 0.15, cy - r * 0.15, cx - r * 0.15, cy - r * 0.15, cx, cy - r)
    ctx.close_path()
    rgba(ctx, color, alpha)
    ctx.fill()


def set_font(ctx, size, bold=True):
    ctx.select_font_face(font_family(), cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_width(ctx, text, size, bold=True):
    set_font(ctx, size, bold)
    return ctx.text_extents(text).x_advance


def fit_size(ctx, text, size, max_w, bold=True):
    """Shrinks the font size until the widest line fits."""
    lines = text.split("\n")
    while size > 6 and max(text_width(ctx, line, size, bold) for line in lines) > max_w:
        size -= 1
    return size


def text(ctx, s, x, y, size, color=INK, align="center", outline=None, outline_w=4.0, bold=True,
         max_w=None, line_gap=1.25, valign="middle", alpha=1.0):
    """Draws one or more lines. (x, y) is the anchor: horizontal by `align`, vertical by `valign`
    (the middle of the block, its top or its bottom)."""
    if max_w is not None:
        size = fit_size(ctx, s, size, max_w, bold)
    set_font(ctx, size, bold)
    lines = s.split("\n")
    lh = size * line_gap
    total = lh * (len(lines) - 1) + size
    if valign == "middle":
        top = y - total / 2
    elif valign == "top":
        top = y
    else:
        top = y - total
    fe = ctx.font_extents()
    for i, line in enumerate(lines):
        ext = ctx.text_extents(line)
        w = ext.x_advance
        if align == "center":
            lx = x - w / 2
        elif align == "left":
            lx = x
        else:
            lx = x - w
        # Place the glyph box so the ascent/descent are centred on the line's own band.
        baseline = top + i * lh + size / 2 + (fe[0] - fe[1]) / 2
        ctx.move_to(lx, baseline)
        ctx.text_path(line)
    if outline is not None:
        rgba(ctx, outline, alpha)
        ctx.set_line_width(outline_w)
        ctx.stroke_preserve()
    rgba(ctx, color, alpha)
    ctx.fill()
    return size


def wood_grain(ctx, x, y, w, h, base=WOOD, seed=1, horizontal=True, lines=8):
    """A flat wooden board with a few soft grain lines."""
    import random

    rnd = random.Random(seed)
    rgba(ctx, base)
    ctx.rectangle(x, y, w, h)
    ctx.fill()
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_line_width(1.5)
    for _ in range(lines):
        rgba(ctx, darker(base, 0.18), 0.5)
        if horizontal:
            yy = y + rnd.uniform(0, h)
            ctx.move_to(x, yy)
            ctx.curve_to(x + w * 0.3, yy + rnd.uniform(-4, 4), x + w * 0.7, yy + rnd.uniform(-4, 4), x + w, yy)
        else:
            xx = x + rnd.uniform(0, w)
            ctx.move_to(xx, y)
            ctx.curve_to(xx + rnd.uniform(-4, 4), y + h * 0.3, xx + rnd.uniform(-4, 4), y + h * 0.7, xx, y + h)
        ctx.stroke()
    ctx.restore()


def vgradient(ctx, x, y, w, h, top, bottom, alpha_top=1.0, alpha_bottom=1.0):
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgba(0, top[0], top[1], top[2], alpha_top)
    g.add_color_stop_rgba(1, bottom[0], bottom[1], bottom[2], alpha_bottom)
    ctx.set_source(g)
    ctx.rectangle(x, y, w, h)
    ctx.fill()


def coin(ctx, cx, cy, r, koban=True):
    """A gold coin; the shop's coins are oval koban."""
    rx, ry = (r * 0.72, r) if koban else (r, r)
    ellipse(ctx, cx, cy, rx, ry)
    fill_stroke(ctx, GOLD, darker(GOLD, 0.35), max(1.0, r * 0.12))
    ellipse(ctx, cx, cy, rx * 0.72, ry * 0.78)
    rgba(ctx, darker(GOLD, 0.2))
    ctx.set_line_width(max(0.8, r * 0.06))
    ctx.stroke()
    if koban:
        for k in (-1, 0, 1):
            ctx.move_to(cx - rx * 0.35, cy + k * ry * 0.3)
            ctx.line_to(cx + rx * 0.35, cy + k * ry * 0.3)
        rgba(ctx, darker(GOLD, 0.25))
        ctx.set_line_width(max(0.8, r * 0.07))
        ctx.stroke()
    ellipse(ctx, cx - rx * 0.35, cy - ry * 0.45, rx * 0.16, ry * 0.12)
    rgba(ctx, WHITE, 0.7)
    ctx.fill()


def paw(ctx, cx, cy, r, color=(0.95, 0.55, 0.6), alpha=1.0):
    """A cat's paw print (nikukyu)."""
    ellipse(ctx, cx, cy + r * 0.25, r * 0.55, r * 0.45)
    rgba(ctx, color, alpha)
    ctx.fill()
    for dx, dy in ((-0.55, -0.3), (-0.2, -0.62), (0.2, -0.62), (0.55, -0.3)):
        ellipse(ctx, cx + dx * r, cy + dy * r, r * 0.2, r * 0.24)
        ctx.fill()
