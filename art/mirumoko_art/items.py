"""Foods, pots, goods and the pieces of the pot on the shelf."""

import colorsys
import math

from .canvas import (BLACK, CLAY, CLAY_DARK, CREAM, GLAZE, GOLD, INK, LEAF, LEAF_DARK, MUSTARD, RED,
                     WHITE, coin, darker, ellipse, fill_stroke, lighter, new_canvas, paw, rgba,
                     round_rect, sparkle, star_path, text)

LINE = (0.3, 0.18, 0.1)


# ---------------------------------------------------------------- foods (100 x 100 box)

def _fish(ctx, body=(0.55, 0.65, 0.78), belly=(0.92, 0.94, 0.96)):
    ctx.move_to(12, 52)
    ctx.curve_to(30, 26, 62, 26, 78, 50)
    ctx.line_to(94, 34)
    ctx.line_to(90, 52)
    ctx.line_to(94, 70)
    ctx.line_to(78, 56)
    ctx.curve_to(62, 78, 30, 78, 12, 52)
    ctx.close_path()
    fill_stroke(ctx, body, LINE, 3)
    ctx.move_to(18, 56)
    ctx.curve_to(34, 70, 60, 70, 74, 56)
    rgba(ctx, belly)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.arc(26, 48, 4, 0, 2 * math.pi)
    fill_stroke(ctx, WHITE, LINE, 1.5)
    ctx.arc(26.5, 48, 1.8, 0, 2 * math.pi)
    rgba(ctx, BLACK)
    ctx.fill()
    ctx.move_to(38, 40)
    ctx.curve_to(42, 48, 42, 56, 38, 62)
    rgba(ctx, LINE)
    ctx.set_line_width(2)
    ctx.stroke()


def _shrimp(ctx):
    c = (0.98, 0.5, 0.35)
    for k in range(5):
        a = math.radians(200 - k * 40)
        x, y = 52 + 26 * math.cos(a), 54 + 26 * math.sin(a)
        ctx.arc(x, y, 13 - k, 0, 2 * math.pi)
        fill_stroke(ctx, c if k % 2 == 0 else lighter(c, 0.2), LINE, 2.5)
    ctx.move_to(74, 70)
    ctx.line_to(90, 84)
    ctx.line_to(78, 88)
    ctx.close_path()
    fill_stroke(ctx, RED, LINE, 2.5)
    ctx.arc(30, 48, 2.5, 0, 2 * math.pi)
    rgba(ctx, BLACK)
    ctx.fill()
    ctx.move_to(26, 44)
    ctx.curve_to(14, 30, 10, 20, 18, 12)
    rgba(ctx, LINE)
    ctx.set_line_width(1.8)
    ctx.stroke()


def _tofu(ctx):
    ctx.move_to(20, 42)
    ctx.line_to(50, 28)
    ctx.line_to(84, 38)
    ctx.line_to(84, 72)
    ctx.line_to(54, 86)
    ctx.line_to(20, 74)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.97, 0.9), LINE, 3)
    ctx.move_to(20, 42)
    ctx.line_to(54, 52)
    ctx.line_to(84, 38)
    ctx.move_to(54, 52)
    ctx.line_to(54, 86)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(54, 52)
    ctx.line_to(84, 38)
    ctx.line_to(84, 72)
    ctx.line_to(54, 86)
    ctx.close_path()
    rgba(ctx, (0.88, 0.86, 0.78))
    ctx.fill()


def _leek(ctx):
    ctx.save()
    ctx.translate(50, 50)
    ctx.rotate(-0.7)
    round_rect(ctx, -40, -9, 55, 18, 8)
    fill_stroke(ctx, (0.97, 0.97, 0.92), LINE, 3)
    ctx.move_to(12, -8)
    ctx.curve_to(30, -20, 40, -22, 46, -20)
    ctx.curve_to(38, -8, 30, -2, 12, 2)
    ctx.close_path()
    fill_stroke(ctx, LEAF, LINE, 3)
    ctx.move_to(12, 0)
    ctx.curve_to(30, 8, 40, 16, 46, 22)
    ctx.curve_to(32, 20, 24, 14, 12, 8)
    ctx.close_path()
    fill_stroke(ctx, LEAF_DARK, LINE, 3)
    ctx.restore()


def _mushroom(ctx):
    ctx.move_to(42, 56)
    ctx.line_to(40, 86)
    ctx.curve_to(46, 90, 54, 90, 60, 86)
    ctx.line_to(58, 56)
    ctx.close_path()
    fill_stroke(ctx, (0.95, 0.9, 0.78), LINE, 3)
    ctx.move_to(12, 58)
    ctx.curve_to(12, 20, 88, 20, 88, 58)
    ctx.curve_to(70, 64, 30, 64, 12, 58)
    ctx.close_path()
    fill_stroke(ctx, (0.55, 0.35, 0.22), LINE, 3)
    ctx.move_to(40, 34)
    ctx.line_to(60, 50)
    ctx.move_to(60, 34)
    ctx.line_to(40, 50)
    rgba(ctx, (0.95, 0.88, 0.78))
    ctx.set_line_width(3.5)
    ctx.stroke()


def _chikuwa(ctx):
    ctx.save()
    ctx.translate(50, 52)
    ctx.rotate(-0.35)
    round_rect(ctx, -38, -15, 76, 30, 15)
    fill_stroke(ctx, (0.93, 0.78, 0.55), LINE, 3)
    for x in (-22, -6, 10, 24):
        ellipse(ctx, x, -4, 6, 3)
        rgba(ctx, (0.72, 0.45, 0.22))
        ctx.fill()
    ellipse(ctx, 38, 0, 7, 14)
    fill_stroke(ctx, (0.98, 0.95, 0.88), LINE, 2.5)
    ellipse(ctx, 38, 0, 3, 7)
    rgba(ctx, (0.6, 0.45, 0.3))
    ctx.fill()
    ctx.restore()


def _daikon(ctx):
    ctx.move_to(36, 30)
    ctx.curve_to(30, 60, 40, 86, 54, 92)
    ctx.curve_to(66, 80, 70, 56, 64, 30)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.98, 0.95), LINE, 3)
    for dx, a in ((-10, -0.5), (0, 0), (10, 0.5)):
        ctx.save()
        ctx.translate(50 + dx * 0.6, 32)
        ctx.rotate(a)
        ellipse(ctx, 0, -14, 7, 16)
        fill_stroke(ctx, LEAF, LINE, 2.5)
        ctx.restore()


def _egg(ctx):
    ellipse(ctx, 50, 54, 30, 36)
    fill_stroke(ctx, (0.99, 0.97, 0.92), LINE, 3)
    ctx.arc(50, 58, 14, 0, 2 * math.pi)
    fill_stroke(ctx, (1.0, 0.75, 0.2), darker((1.0, 0.75, 0.2), 0.3), 2)
    ellipse(ctx, 45, 53, 4, 3)
    rgba(ctx, WHITE, 0.8)
    ctx.fill()


def _crab(ctx):
    c = (0.92, 0.35, 0.28)
    for s in (-1, 1):
        for k in range(3):
            ctx.move_to(50 + s * 22, 62 + k * 6)
            ctx.line_to(50 + s * 40, 70 + k * 8)
        rgba(ctx, LINE)
        ctx.set_line_width(5)
        ctx.stroke()
        ctx.arc(50 + s * 30, 30, 11, 0, 2 * math.pi)
        fill_stroke(ctx, c, LINE, 2.5)
        ctx.move_to(50 + s * 30, 22)
        ctx.line_to(50 + s * 30, 32)
        rgba(ctx, LINE)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ellipse(ctx, 50, 60, 28, 20)
    fill_stroke(ctx, c, LINE, 3)
    for s in (-1, 1):
        ctx.arc(50 + s * 9, 46, 4, 0, 2 * math.pi)
        fill_stroke(ctx, WHITE, LINE, 1.5)
        ctx.arc(50 + s * 9, 46, 2, 0, 2 * math.pi)
        rgba(ctx, BLACK)
        ctx.fill()


def _salmon(ctx):
    ctx.move_to(16, 40)
    ctx.line_to(84, 30)
    ctx.line_to(88, 66)
    ctx.line_to(20, 76)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.55, 0.4), LINE, 3)
    for k in range(4):
        ctx.move_to(30 + k * 15, 38 - k * 2)
        ctx.curve_to(36 + k * 15, 50, 32 + k * 15, 62, 36 + k * 15, 72 - k * 2)
    rgba(ctx, (1.0, 0.85, 0.78))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(20, 76)
    ctx.line_to(88, 66)
    rgba(ctx, (0.6, 0.62, 0.66))
    ctx.set_line_width(5)
    ctx.stroke()


def _cheese(ctx):
    ctx.move_to(14, 70)
    ctx.line_to(86, 44)
    ctx.line_to(86, 76)
    ctx.line_to(14, 88)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.8, 0.3), LINE, 3)
    ctx.move_to(14, 70)
    ctx.line_to(86, 44)
    ctx.line_to(64, 26)
    ctx.close_path()
    fill_stroke(ctx, (1.0, 0.9, 0.45), LINE, 3)
    for x, y, r in ((40, 76, 5), (64, 70, 6), (76, 58, 3.5), (28, 82, 3)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        rgba(ctx, (0.88, 0.62, 0.18))
        ctx.fill()


def _naruto(ctx):
    ctx.arc(50, 52, 36, 0, 2 * math.pi)
    fill_stroke(ctx, (0.99, 0.97, 0.95), LINE, 3)
    for k in range(14):
        a = k * 2 * math.pi / 14
        ctx.move_to(50 + 36 * math.cos(a), 52 + 36 * math.sin(a))
        ctx.line_to(50 + 42 * math.cos(a + 0.22), 52 + 42 * math.sin(a + 0.22))
    rgba(ctx, LINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(50, 52)
    for k in range(60):
        a = k * 0.2
        r = 1 + k * 0.45
        ctx.line_to(50 + r * math.cos(a), 52 + r * math.sin(a))
    rgba(ctx, (0.95, 0.45, 0.6))
    ctx.set_line_width(5)
    ctx.stroke()


def _chicken(ctx):
    ctx.move_to(62, 66)
    ctx.line_to(82, 86)
    rgba(ctx, (0.98, 0.95, 0.88))
    ctx.set_line_width(9)
    ctx.stroke()
    for s in (-1, 1):
        ctx.arc(84 + s * 4, 88 - s * 4, 6, 0, 2 * math.pi)
        fill_stroke(ctx, (0.98, 0.95, 0.88), LINE, 2)
    ellipse(ctx, 44, 44, 30, 26)
    fill_stroke(ctx, (0.85, 0.55, 0.28), LINE, 3)
    ellipse(ctx, 36, 36, 10, 6)
    rgba(ctx, (0.95, 0.72, 0.4))
    ctx.fill()


def _cabbage(ctx):
    ctx.arc(50, 54, 36, 0, 2 * math.pi)
    fill_stroke(ctx, (0.62, 0.82, 0.45), LINE, 3)
    for r, a0 in ((26, 0.6), (16, 2.4)):
        ctx.arc(50, 54, r, a0, a0 + 3.6)
        rgba(ctx, LEAF_DARK)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ctx.move_to(50, 22)
    ctx.curve_to(46, 40, 46, 60, 50, 86)
    rgba(ctx, (0.85, 0.95, 0.75))
    ctx.set_line_width(3)
    ctx.stroke()


def _carrot(ctx):
    ctx.move_to(30, 36)
    ctx.line_to(72, 30)
    ctx.line_to(50, 92)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.55, 0.2), LINE, 3)
    for dx in (-8, 0, 8):
        ellipse(ctx, 51 + dx, 20, 5, 12)
        fill_stroke(ctx, LEAF, LINE, 2)
    for y in (48, 62, 76):
        ctx.move_to(42 + (y - 48) * 0.2, y)
        ctx.line_to(52 + (y - 48) * 0.1, y - 1)
    rgba(ctx, darker((0.98, 0.55, 0.2), 0.3))
    ctx.set_line_width(2)
    ctx.stroke()


def _dashi(ctx):
    """The house broth that every simmer may use."""
    ellipse(ctx, 50, 60, 40, 24)
    fill_stroke(ctx, (0.93, 0.93, 0.9), LINE, 3)
    ellipse(ctx, 50, 52, 34, 11)
    fill_stroke(ctx, (0.95, 0.78, 0.45), LINE, 2)
    ctx.move_to(50, 60)
    ctx.line_to(82, 18)
    rgba(ctx, (0.7, 0.5, 0.3))
    ctx.set_line_width(6)
    ctx.stroke()
    for x in (34, 50, 64):
        ctx.move_to(x, 38)
        ctx.curve_to(x - 6, 30, x + 6, 24, x, 14)
        rgba(ctx, WHITE, 0.8)
        ctx.set_line_width(3)
        ctx.stroke()


def _coins(ctx):
    coin(ctx, 36, 62, 20)
    coin(ctx, 62, 58, 22)
    coin(ctx, 50, 42, 20)
    sparkle(ctx, 80, 26, 9)


def _niboshi(ctx):
    for k, (x, y, a) in enumerate(((50, 34, -0.15), (46, 54, 0.1), (54, 74, -0.05))):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.scale(0.62, 0.5)
        ctx.translate(-52, -52)
        _fish(ctx, (0.72, 0.74, 0.78), (0.9, 0.88, 0.82))
        ctx.restore()


def _katsuobushi(ctx):
    ctx.save()
    ctx.translate(36, 60)
    ctx.rotate(-0.35)
    round_rect(ctx, -26, -14, 52, 28, 12)
    fill_stroke(ctx, (0.55, 0.32, 0.2), LINE, 3)
    ctx.restore()
    for k, (x, y) in enumerate(((66, 36), (78, 56), (62, 66), (80, 76), (54, 30))):
        ctx.move_to(x - 10, y)
        ctx.curve_to(x - 6, y - 12, x + 8, y - 10, x + 10, y + 2)
        ctx.curve_to(x + 2, y + 6, x - 4, y + 6, x - 10, y)
        ctx.close_path()
        fill_stroke(ctx, (0.98, 0.78, 0.62) if k % 2 else (0.95, 0.68, 0.52), LINE, 1.8)


def _milk(ctx):
    ctx.move_to(36, 30)
    ctx.line_to(64, 30)
    ctx.line_to(70, 44)
    ctx.line_to(70, 86)
    ctx.curve_to(70, 90, 30, 90, 30, 86)
    ctx.line_to(30, 44)
    ctx.close_path()
    fill_stroke(ctx, (0.96, 0.98, 1.0), LINE, 3)
    round_rect(ctx, 34, 18, 32, 14, 4)
    fill_stroke(ctx, (0.35, 0.6, 0.9), LINE, 2.5)
    round_rect(ctx, 34, 54, 32, 20, 4)
    rgba(ctx, (0.35, 0.6, 0.9))
    ctx.fill()
    paw(ctx, 50, 64, 6, WHITE)


def _scallop(ctx):
    ctx.move_to(50, 84)
    for k in range(9):
        a0 = math.radians(200 + k * 15.5)
        a1 = math.radians(200 + (k + 1) * 15.5)
        ctx.line_to(50 + 40 * math.cos(a0), 70 + 46 * math.sin(a0))
        ctx.curve_to(50 + 44 * math.cos((a0 + a1) / 2), 70 + 50 * math.sin((a0 + a1) / 2),
                     50 + 44 * math.cos((a0 + a1) / 2), 70 + 50 * math.sin((a0 + a1) / 2),
                     50 + 40 * math.cos(a1), 70 + 46 * math.sin(a1))
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.72, 0.6), LINE, 3)
    for k in range(1, 9):
        a = math.radians(200 + k * 15.5)
        ctx.move_to(50, 82)
        ctx.line_to(50 + 36 * math.cos(a), 70 + 42 * math.sin(a))
    rgba(ctx, (0.85, 0.5, 0.4))
    ctx.set_line_width(1.8)
    ctx.stroke()
    round_rect(ctx, 40, 80, 20, 10, 3)
    fill_stroke(ctx, (0.9, 0.6, 0.5), LINE, 2)


def _toro(ctx):
    ellipse(ctx, 50, 66, 36, 16)
    fill_stroke(ctx, (0.99, 0.98, 0.95), LINE, 3)
    ctx.move_to(14, 56)
    ctx.curve_to(30, 34, 70, 30, 88, 48)
    ctx.curve_to(78, 62, 40, 66, 14, 56)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.55, 0.6), LINE, 3)
    for k in range(4):
        ctx.move_to(26 + k * 16, 52 - k)
        ctx.curve_to(30 + k * 16, 46, 34 + k * 16, 44, 40 + k * 16, 42 - k)
    rgba(ctx, (1.0, 0.85, 0.88))
    ctx.set_line_width(2.5)
    ctx.stroke()


def _tai(ctx):
    c = (0.95, 0.4, 0.4)
    ctx.move_to(20, 30)
    ctx.curve_to(60, 18, 90, 40, 88, 62)
    ctx.curve_to(80, 82, 40, 86, 20, 78)
    ctx.curve_to(30, 62, 30, 46, 20, 30)
    ctx.close_path()
    fill_stroke(ctx, c, LINE, 3)
    ctx.move_to(20, 30)
    ctx.curve_to(30, 46, 30, 62, 20, 78)
    rgba(ctx, darker(c, 0.2))
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.arc(62, 46, 7, 0, 2 * math.pi)
    fill_stroke(ctx, WHITE, LINE, 2)
    ctx.arc(63, 46, 3.5, 0, 2 * math.pi)
    rgba(ctx, BLACK)
    ctx.fill()
    ctx.move_to(86, 60)
    ctx.line_to(74, 64)
    rgba(ctx, LINE)
    ctx.set_line_width(2.5)
    ctx.stroke()
    sparkle(ctx, 30, 20, 8, GOLD)


def _matatabi(ctx):
    ctx.move_to(30, 88)
    ctx.curve_to(40, 60, 52, 40, 70, 16)
    rgba(ctx, (0.55, 0.4, 0.2))
    ctx.set_line_width(5)
    ctx.stroke()
    for x, y, a in ((44, 60, -0.9), (58, 40, 0.6), (36, 74, 0.7), (66, 26, -0.6)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ellipse(ctx, 12, 0, 14, 7)
        fill_stroke(ctx, GOLD, darker(GOLD, 0.45), 2)
        ctx.restore()
    for x, y in ((72, 54), (54, 78)):
        ellipse(ctx, x, y, 7, 9)
        fill_stroke(ctx, (1.0, 0.85, 0.3), darker(GOLD, 0.45), 2)
    sparkle(ctx, 80, 30, 10, WHITE)
    sparkle(ctx, 22, 40, 7, WHITE)


FOOD_DRAWERS = {
    "coins": _coins, "fish": _fish, "shrimp": _shrimp, "tofu": _tofu, "leek": _leek, "mushroom": _mushroom,
    "chikuwa": _chikuwa, "daikon": _daikon, "egg": _egg, "crab": _crab, "cheese": _cheese,
    "salmon": _salmon, "naruto": _naruto, "chicken": _chicken, "cabbage": _cabbage, "carrot": _carrot,
    "dashi": _dashi, "niboshi": _niboshi, "katsuobushi": _katsuobushi, "milk": _milk, "scallop": _scallop,
    "toro": _toro, "tai": _tai, "matatabi": _matatabi,
}
# Without a name to go by: the shop's own foods in table order, then the rest of the pantry.
FOOD_BY_ID = ["coins", "niboshi", "katsuobushi", "milk", "chikuwa", "salmon", "scallop", "shrimp", "toro", "crab",
              "cheese", "tai", "matatabi", "fish", "tofu", "leek", "mushroom", "daikon", "egg", "naruto",
              "chicken", "cabbage", "carrot"]
FOOD_WORDS = [
    ("にぼし", "niboshi"), ("煮干", "niboshi"), ("かつお", "katsuobushi"), ("鰹", "katsuobushi"),
    ("ミルク", "milk"), ("牛乳", "milk"), ("がに", "crab"), ("ほたて", "scallop"), ("帆立", "scallop"), ("トロ", "toro"),
    ("まぐろ", "toro"), ("たい", "tai"), ("鯛", "tai"), ("またたび", "matatabi"),
    ("チーズ", "cheese"), ("えび", "shrimp"), ("エビ", "shrimp"), ("海老", "shrimp"), ("かに", "crab"),
    ("カニ", "crab"), ("蟹", "crab"), ("鮭", "salmon"), ("さけ", "salmon"), ("サーモン", "salmon"),
    ("豆腐", "tofu"), ("とうふ", "tofu"), ("ねぎ", "leek"), ("ネギ", "leek"), ("葱", "leek"),
    ("しいたけ", "mushroom"), ("椎茸", "mushroom"), ("きのこ", "mushroom"), ("ちくわ", "chikuwa"),
    ("竹輪", "chikuwa"), ("大根", "daikon"), ("だいこん", "daikon"), ("たまご", "egg"), ("卵", "egg"),
    ("玉子", "egg"), ("なると", "naruto"), ("鶏", "chicken"), ("とり", "chicken"), ("チキン", "chicken"),
    ("白菜", "cabbage"), ("キャベツ", "cabbage"), ("にんじん", "carrot"), ("人参", "carrot"),
    ("魚", "fish"), ("さかな", "fish"), ("さんま", "fish"), ("いわし", "fish"), ("小判", "coins"),
]


def food_kind(food_id, name=None):
    if food_id == 1:
        return "coins", 0
    if food_id == 11:
        return "cheese", 0
    if name:
        for word, kind in FOOD_WORDS:
            if word in name:
                return kind, 0
    n = len(FOOD_BY_ID)
    return FOOD_BY_ID[(food_id - 1) % n], (food_id - 1) // n


def _hue_shift(ctx_surface, turns):
    """Later laps of the food list get a different tint so repeated kinds still differ."""
    if turns == 0:
        return
    data = ctx_surface.get_data()
    for i in range(0, len(data), 4):
        a = data[i + 3]
        if a == 0:
            continue
        b, g, r = data[i] / a, data[i + 1] / a, data[i + 2] / a
        h, s, v = colorsys.rgb_to_hsv(min(r, 1.0), min(g, 1.0), min(b, 1.0))
        r, g, b = colorsys.hsv_to_rgb((h + 0.17 * turns) % 1.0, s, v)
        data[i], data[i + 1], data[i + 2] = int(b * a), int(g * a), int(r * a)
    ctx_surface.mark_dirty()


def food_surface(food_id, name=None, size=100):
    kind, turns = food_kind(food_id, name)
    surface, ctx = new_canvas(size, size)
    ctx.scale(size / 100.0, size / 100.0)
    ellipse(ctx, 50, 90, 34, 6)
    rgba(ctx, BLACK, 0.12)
    ctx.fill()
    FOOD_DRAWERS[kind](ctx)
    surface.flush()
    _hue_shift(surface, turns)
    return surface


def default_item_surface():
    surface, ctx = new_canvas(100, 100)
    ellipse(ctx, 50, 90, 34, 6)
    rgba(ctx, BLACK, 0.12)
    ctx.fill()
    _dashi(ctx)
    return surface


# ---------------------------------------------------------------- pots

POT_GLAZES = [
    (CLAY, CLAY_DARK, "plain"),
    ((0.95, 0.93, 0.88), (0.7, 0.66, 0.6), "dots"),
    ((0.25, 0.22, 0.22), (0.12, 0.1, 0.1), "drip"),
    ((0.36, 0.52, 0.78), (0.2, 0.32, 0.55), "wave"),
    ((0.85, 0.3, 0.28), (0.58, 0.16, 0.14), "plum"),
    ((0.45, 0.62, 0.38), (0.26, 0.4, 0.22), "leaf"),
    ((0.95, 0.76, 0.25), (0.72, 0.52, 0.1), "gold"),
    ((0.96, 0.8, 0.55), (0.8, 0.58, 0.32), "cat"),
    ((0.85, 0.55, 0.85), (0.55, 0.3, 0.6), "star"),
]


def pot_glaze(item_id):
    n = len(POT_GLAZES)
    return POT_GLAZES[(item_id - 1) % n]


def draw_donabe(ctx, cx, cy, w, glaze, lid=True):
    """A whole earthen pot, seen a little from above; (cx, cy) is the middle of its mouth."""
    body, dark, deco = glaze
    rx, ry = w / 2, w * 0.1
    # body
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx * 1.12, cy + w * 0.28, cx - rx * 0.7, cy + w * 0.42, cx - rx * 0.55, cy + w * 0.44)
    ctx.line_to(cx + rx * 0.55, cy + w * 0.44)
    ctx.curve_to(cx + rx * 0.7, cy + w * 0.42, cx + rx * 1.12, cy + w * 0.28, cx + rx, cy)
    ctx.close_path()
    fill_stroke(ctx, body, LINE, max(1.5, w * 0.03))
    _pot_deco(ctx, cx, cy + w * 0.2, w, deco, dark)
    for s in (-1, 1):
        round_rect(ctx, cx + s * rx - (w * 0.08 if s > 0 else 0) - (0 if s > 0 else w * 0.0), cy + w * 0.05,
                   w * 0.08, w * 0.1, w * 0.03)
        fill_stroke(ctx, dark, LINE, max(1.0, w * 0.02))
    if lid:
        ctx.move_to(cx - rx * 1.02, cy + 1)
        ctx.curve_to(cx - rx * 0.9, cy - w * 0.32, cx + rx * 0.9, cy - w * 0.32, cx + rx * 1.02, cy + 1)
        ctx.curve_to(cx + rx * 0.5, cy + ry, cx - rx * 0.5, cy + ry, cx - rx * 1.02, cy + 1)
        ctx.close_path()
        fill_stroke(ctx, lighter(body, 0.12), LINE, max(1.5, w * 0.03))
        ellipse(ctx, cx, cy - w * 0.25, w * 0.1, w * 0.05)
        fill_stroke(ctx, dark, LINE, max(1.0, w * 0.025))
        ellipse(ctx, cx - rx * 0.45, cy - w * 0.14, w * 0.1, w * 0.035)
        rgba(ctx, WHITE, 0.35)
        ctx.fill()
    else:
        ellipse(ctx, cx, cy, rx, ry)
        fill_stroke(ctx, dark, LINE, max(1.5, w * 0.03))


def _pot_deco(ctx, cx, cy, w, deco, dark):
    light = (1.0, 0.97, 0.9)
    if deco == "dots":
        for k in range(5):
            ctx.arc(cx - w * 0.3 + k * w * 0.15, cy, w * 0.025, 0, 2 * math.pi)
            rgba(ctx, (0.35, 0.5, 0.75))
            ctx.fill()
    elif deco == "drip":
        for k in range(6):
            x = cx - w * 0.4 + k * w * 0.16
            ctx.move_to(x - w * 0.04, cy - w * 0.18)
            ctx.curve_to(x - w * 0.04, cy, x + w * 0.04, cy, x + w * 0.04, cy - w * 0.18)
        rgba(ctx, (0.55, 0.45, 0.35))
        ctx.fill()
    elif deco == "wave":
        ctx.move_to(cx - w * 0.42, cy)
        for k in range(8):
            ctx.rel_curve_to(w * 0.04, -w * 0.06, w * 0.08, -w * 0.06, w * 0.105, 0)
        rgba(ctx, light)
        ctx.set_line_width(max(1.0, w * 0.03))
        ctx.stroke()
    elif deco == "plum":
        for dx in (-0.22, 0.2):
            for k in range(5):
                a = k * 2 * math.pi / 5
                ctx.arc(cx + dx * w + w * 0.035 * math.cos(a), cy + w * 0.035 * math.sin(a), w * 0.03, 0,
                        2 * math.pi)
                rgba(ctx, (0.99, 0.8, 0.85))
                ctx.fill()
    elif deco == "leaf":
        for dx in (-0.25, 0, 0.25):
            ellipse(ctx, cx + dx * w, cy, w * 0.06, w * 0.03)
            rgba(ctx, (0.8, 0.92, 0.6))
            ctx.fill()
    elif deco == "cat":
        paw(ctx, cx, cy, w * 0.09, (0.7, 0.45, 0.25))
    elif deco == "gold":
        for k in range(3):
            sparkle(ctx, cx - w * 0.25 + k * w * 0.25, cy - w * 0.02 * (k % 2), w * 0.05, WHITE)
    elif deco == "star":
        for k in range(3):
            star_path(ctx, cx - w * 0.25 + k * w * 0.25, cy, w * 0.05, w * 0.022)
            rgba(ctx, (1.0, 0.9, 0.4))
            ctx.fill()
    else:
        ctx.move_to(cx - w * 0.44, cy - w * 0.05)
        ctx.line_to(cx + w * 0.44, cy - w * 0.05)
        rgba(ctx, dark)
        ctx.set_line_width(max(1.0, w * 0.03))
        ctx.stroke()


def item_icon_surface(item_id):
    surface, ctx = new_canvas(100, 100)
    ellipse(ctx, 50, 90, 38, 6)
    rgba(ctx, BLACK, 0.15)
    ctx.fill()
    draw_donabe(ctx, 50, 52, 84, pot_glaze(item_id))
    return surface


# ---------------------------------------------------------------- goods (for the stroll)

def _shoes(ctx):
    for dx, c in ((-14, (0.3, 0.5, 0.85)), (12, (0.35, 0.58, 0.92))):
        ctx.move_to(20 + dx, 40)
        ctx.line_to(46 + dx, 40)
        ctx.curve_to(52 + dx, 58, 80 + dx, 58, 82 + dx, 72)
        ctx.line_to(20 + dx, 76)
        ctx.close_path()
        fill_stroke(ctx, c, LINE, 3)
        ctx.move_to(19 + dx, 72)
        ctx.line_to(82 + dx, 70)
        rgba(ctx, WHITE)
        ctx.set_line_width(5)
        ctx.stroke()
    for k in range(3):
        ctx.move_to(10, 30 + k * 10)
        ctx.line_to(2, 30 + k * 10)
    rgba(ctx, LINE)
    ctx.set_line_width(2.5)
    ctx.stroke()


def _onigiri(ctx):
    ctx.move_to(50, 14)
    ctx.curve_to(62, 14, 90, 70, 84, 80)
    ctx.curve_to(76, 90, 24, 90, 16, 80)
    ctx.curve_to(10, 70, 38, 14, 50, 14)
    ctx.close_path()
    fill_stroke(ctx, (0.99, 0.99, 0.97), LINE, 3)
    round_rect(ctx, 34, 58, 32, 30, 3)
    fill_stroke(ctx, (0.15, 0.22, 0.18), LINE, 2)
    sparkle(ctx, 80, 24, 8, GOLD)


def _shield(ctx):
    ctx.move_to(50, 12)
    ctx.curve_to(66, 22, 78, 22, 86, 20)
    ctx.curve_to(88, 56, 74, 78, 50, 92)
    ctx.curve_to(26, 78, 12, 56, 14, 20)
    ctx.curve_to(22, 22, 34, 22, 50, 12)
    ctx.close_path()
    fill_stroke(ctx, (0.95, 0.78, 0.3), LINE, 3.5)
    ctx.move_to(50, 22)
    ctx.curve_to(60, 28, 70, 30, 76, 29)
    ctx.curve_to(76, 56, 66, 70, 50, 82)
    ctx.curve_to(34, 70, 24, 56, 24, 29)
    ctx.curve_to(30, 30, 40, 28, 50, 22)
    ctx.close_path()
    fill_stroke(ctx, (0.85, 0.35, 0.3), None)
    paw(ctx, 50, 52, 14, WHITE)


def _bandana(ctx):
    ctx.move_to(12, 30)
    ctx.line_to(88, 30)
    ctx.line_to(50, 86)
    ctx.close_path()
    fill_stroke(ctx, (0.85, 0.3, 0.35), LINE, 3)
    for x, y in ((34, 42), (58, 42), (46, 60), (70, 36)):
        ctx.arc(x, y, 4, 0, 2 * math.pi)
        rgba(ctx, WHITE)
        ctx.fill()


def _map(ctx):
    ctx.move_to(14, 24)
    ctx.line_to(38, 16)
    ctx.line_to(62, 24)
    ctx.line_to(86, 16)
    ctx.line_to(86, 78)
    ctx.line_to(62, 86)
    ctx.line_to(38, 78)
    ctx.line_to(14, 86)
    ctx.close_path()
    fill_stroke(ctx, (0.98, 0.92, 0.72), LINE, 3)
    ctx.move_to(22, 70)
    ctx.curve_to(40, 40, 56, 72, 74, 36)
    rgba(ctx, RED)
    ctx.set_line_width(2.5)
    ctx.set_dash([5, 4])
    ctx.stroke()
    ctx.set_dash([])
    ctx.move_to(70, 30)
    ctx.line_to(78, 40)
    ctx.move_to(78, 30)
    ctx.line_to(70, 40)
    ctx.set_line_width(3)
    ctx.stroke()


def _bell(ctx):
    ctx.move_to(50, 14)
    ctx.curve_to(76, 14, 80, 56, 86, 72)
    ctx.line_to(14, 72)
    ctx.curve_to(20, 56, 24, 14, 50, 14)
    ctx.close_path()
    fill_stroke(ctx, GOLD, LINE, 3)
    ctx.arc(50, 78, 8, 0, 2 * math.pi)
    fill_stroke(ctx, MUSTARD, LINE, 2.5)


def _pillow(ctx):
    round_rect(ctx, 12, 34, 76, 46, 20)
    fill_stroke(ctx, (0.75, 0.85, 0.98), LINE, 3)
    for x in (24, 76):
        ctx.move_to(x, 38)
        ctx.line_to(x, 76)
    rgba(ctx, (0.55, 0.68, 0.9))
    ctx.set_line_width(2)
    ctx.stroke()
    for k in range(3):
        text(ctx, "z", 70 + k * 8, 28 - k * 8, 12 + k * 3, (0.35, 0.5, 0.85))


def _charm_lid(ctx):
    """A pot lid worn as a lucky charm: it takes one hit for the runner."""
    ctx.move_to(12, 66)
    ctx.curve_to(16, 24, 84, 24, 88, 66)
    ctx.curve_to(70, 74, 30, 74, 12, 66)
    ctx.close_path()
    fill_stroke(ctx, CLAY, LINE, 3)
    ellipse(ctx, 50, 30, 10, 5)
    fill_stroke(ctx, CLAY_DARK, LINE, 2)
    round_rect(ctx, 40, 46, 20, 26, 4)
    fill_stroke(ctx, RED, LINE, 2)
    ctx.move_to(44, 46)
    ctx.line_to(50, 40)
    ctx.line_to(56, 46)
    rgba(ctx, GOLD)
    ctx.set_line_width(2)
    ctx.stroke()
    sparkle(ctx, 80, 26, 9, GOLD)


def _goods_by_name(name):
    words = [("くつ", _shoes), ("靴", _shoes), ("まくら", _pillow), ("枕", _pillow), ("ふた", _charm_lid),
             ("おまもり", _charm_lid), ("バンダナ", _bandana), ("地図", _map), ("ちず", _map),
             ("すず", _bell), ("鈴", _bell), ("おにぎり", _onigiri)]
    for word, fn in words:
        if name and word in name:
            return fn
    return None


GOODS_DRAWERS = [_shoes, _pillow, _charm_lid, _bandana, _map, _bell, _onigiri, _shield]


def goods_surface(goods_id, name=None):
    surface, ctx = new_canvas(100, 100)
    ellipse(ctx, 50, 92, 34, 5)
    rgba(ctx, BLACK, 0.12)
    ctx.fill()
    (_goods_by_name(name) or GOODS_DRAWERS[(goods_id - 1) % len(GOODS_DRAWERS)])(ctx)
    return surface


# ---------------------------------------------------------------- pot pieces on the shelf
# All six pieces are cut from one drawing of the pot in "pot space": a 200-wide box with the
# pot's place at (100, 120), y downwards. A piece centred (dx, dy) from the place (dy upwards)
# with size w x h is the window of pot space around (100 + dx, 120 - dy).

POT_SPACE = (100.0, 120.0)
MOUTH_Y = 90.0
MOUTH_RX, MOUTH_RY = 80.0, 16.0
POT_BODY = CLAY
POT_DARK = CLAY_DARK


def _piece(w, h, dx, dy):
    surface, ctx = new_canvas(w, h)
    ctx.translate(w / 2.0 - (POT_SPACE[0] + dx), h / 2.0 - (POT_SPACE[1] - dy))
    return surface, ctx


def pot_back():
    surface, ctx = _piece(178, 54, 0, 24)
    ellipse(ctx, 100, MOUTH_Y, MOUTH_RX, MOUTH_RY)
    fill_stroke(ctx, lighter(POT_BODY, 0.1), LINE, 3)
    ellipse(ctx, 100, MOUTH_Y + 1, MOUTH_RX - 8, MOUTH_RY - 5)
    fill_stroke(ctx, GLAZE, None)
    # broth in the pot
    ellipse(ctx, 100, MOUTH_Y + 4, MOUTH_RX - 14, MOUTH_RY - 8)
    rgba(ctx, (0.9, 0.7, 0.4), 0.9)
    ctx.fill()
    return surface


def _front_path(ctx):
    ctx.new_path()
    ctx.move_to(100 - MOUTH_RX, MOUTH_Y)
    # the near half of the mouth's rim
    ctx.save()
    ctx.translate(100, MOUTH_Y)
    ctx.scale(MOUTH_RX, MOUTH_RY)
    ctx.arc_negative(0, 0, 1, math.pi, 0)
    ctx.restore()
    ctx.curve_to(100 + MOUTH_RX + 8, 118, 100 + 60, 150, 100 + 44, 152)
    ctx.line_to(100 - 44, 152)
    ctx.curve_to(100 - 60, 150, 100 - MOUTH_RX - 8, 118, 100 - MOUTH_RX, MOUTH_Y)
    ctx.close_path()


def pot_front():
    surface, ctx = _piece(182, 67, 0, 0)
    # lugs
    for s in (-1, 1):
        round_rect(ctx, 100 + s * 84 - 6, 96, 12, 14, 4)
        fill_stroke(ctx, POT_DARK, LINE, 2.5)
    _front_path(ctx)
    fill_stroke(ctx, POT_BODY, None)
    ctx.save()
    _front_path(ctx)
    ctx.clip()
    ellipse(ctx, 100, MOUTH_Y + 6, MOUTH_RX + 4, MOUTH_RY + 6)
    rgba(ctx, lighter(POT_BODY, 0.18))
    ctx.set_line_width(6)
    ctx.stroke()
    # a glaze band and speckles
    ctx.rectangle(0, 124, 200, 9)
    rgba(ctx, POT_DARK)
    ctx.fill()
    for k in range(9):
        ctx.arc(40 + k * 15, 140 - (k % 2) * 4, 1.5, 0, 2 * math.pi)
        rgba(ctx, (1.0, 0.9, 0.8), 0.7)
        ctx.fill()
    ctx.restore()
    _front_path(ctx)
    fill_stroke(ctx, None, LINE, 3)
    return surface


def _lid_path(ctx, cx, cy, rx, dome):
    ctx.new_path()
    ctx.move_to(cx - rx, cy)
    ctx.curve_to(cx - rx * 0.92, cy - dome * 1.25, cx + rx * 0.92, cy - dome * 1.25, cx + rx, cy)
    ctx.curve_to(cx + rx * 0.5, cy + 14, cx - rx * 0.5, cy + 14, cx - rx, cy)
    ctx.close_path()


def _draw_lid(ctx, cx, cy, rx, dome):
    _lid_path(ctx, cx, cy, rx, dome)
    fill_stroke(ctx, lighter(POT_BODY, 0.08), LINE, 3)
    ctx.save()
    _lid_path(ctx, cx, cy, rx, dome)
    ctx.clip()
    ellipse(ctx, cx, cy + 2, rx, 12)
    rgba(ctx, POT_DARK, 0.9)
    ctx.set_line_width(7)
    ctx.stroke()
    ellipse(ctx, cx - rx * 0.4, cy - dome * 0.6, rx * 0.25, dome * 0.15)
    rgba(ctx, WHITE, 0.35)
    ctx.fill()
    ctx.restore()
    # knob
    ellipse(ctx, cx, cy - dome * 0.93, 14, 7)
    fill_stroke(ctx, POT_DARK, LINE, 2.5)
    ellipse(ctx, cx, cy - dome * 0.93 - 3, 9, 3)
    rgba(ctx, lighter(POT_DARK, 0.3))
    ctx.fill()


def pot_lid():
    surface, ctx = _piece(178, 77, 0, 27)
    _draw_lid(ctx, 100, MOUTH_Y + 2, MOUTH_RX + 3, 34)
    return surface


def pot_open():
    """The lid pushed up and perched on the head of the cat that came out."""
    surface, ctx = _piece(151, 91, 22, 90)
    ctx.save()
    ctx.translate(118, 10)
    ctx.rotate(math.radians(16))
    _draw_lid(ctx, 0, 0, 50, 20)
    ctx.restore()
    return surface


def pot_knock():
    surface, ctx = _piece(262, 58, 0, 57)
    for cx, rot in ((2, -0.2), (198, 0.2)):
        ctx.save()
        ctx.translate(cx, 63)
        ctx.rotate(rot)
        text(ctx, "コン", 0, 0, 30, (0.98, 0.3, 0.2), outline=WHITE, outline_w=6)
        ctx.restore()
        for k in (-1, 0, 1):
            side = 1 if cx < 100 else -1
            ctx.move_to(cx + side * 36, 63 + k * 12)
            ctx.line_to(cx + side * 50, 63 + k * 16)
        rgba(ctx, (0.98, 0.45, 0.2))
        ctx.set_line_width(3.5)
        ctx.stroke()
    return surface


def pot_steam():
    surface, ctx = _piece(84, 110, 30, 107)
    for k, x in enumerate((112, 132, 152)):
        ctx.move_to(x, 62)
        ctx.curve_to(x - 14, 42, x + 14, 22, x - 2 + k * 2, -36 + k * 10)
        rgba(ctx, WHITE, 0.85)
        ctx.set_line_width(7 - k)
        ctx.stroke()
    return surface
