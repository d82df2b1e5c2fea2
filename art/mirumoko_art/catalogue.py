"""The list of picture files: name -> how to draw it. Table-driven pictures follow the tables."""

import fnmatch
import math

from . import items, pictures, sheets, ui

J = "ja/images/"
IMG = "Images/"

# The launcher icon's sizes in the desktop's icon theme (hicolor), in pixels.
LAUNCHER_ICON_SIZES = (48, 64, 128, 256, 512)


# Pictures the screens show larger than the size their code places them by, with the largest
# place each is shown at in design points. The generator draws these at that place's size
# (the same drawing, more pixels) and lists their design sizes in picture-sizes.txt, which the
# engine maps the code's rectangles through. Only these are enlarged: every other picture is
# shown at most at its own size.
SHOWN_LARGER = [
    (J + "tenngai/gomi*.png", (320, 320)),       # the food card (100 in the time dialog, 200 outside)
    (J + "popup_zukan.png", (629, 574)),         # the food card's window (the cat card's is 518 x 446)
    (J + "chara_zukan.png", (300, 274)),         # the food album's cells
    (J + "btn_tab[0-9].png", (120, 84)),         # the character album's row of screen tabs
    (J + "btn_tab[0-9]_highlighted.png", (120, 84)),
    (J + "bt_center.png", (134, 72)),            # the albums' page plate
    (J + "icon_rea.png", (30, 30)),              # the cat card's stars (25 on the food card)
    (J + "food_btn_yes.png", (204, 84)),         # the help pages' button (176 x 68 elsewhere)
]


def shown_size(name):
    """The largest place a picture is shown at when that is larger than its design size."""
    for pattern, size in SHOWN_LARGER:
        if fnmatch.fnmatchcase(name, pattern):
            return size
    return None


def enlargement(design, shown):
    """Pixels per design point that draw a picture of `design` size sharp at `shown` size."""
    return max(1.0, shown[0] / design[0], shown[1] / design[1])


def picture_jobs(content):
    jobs = []

    def add(name, fn, *args):
        jobs.append((name, fn, args))

    # table-driven pictures
    for cid in content.ids["chara"]:
        add(J + "chara/chara%d.png" % cid, pictures._cat_surface, cid)
    for fid in content.ids["gomi"]:
        add(J + "tenngai/gomi%d.png" % fid, items.food_surface, fid, content.names["gomi"].get(fid))
    for iid in content.ids["item"]:
        add(J + "shop/item%d.png" % iid, items.item_icon_surface, iid)
    for gid in content.ids["goods"]:
        add(J + "goods/goods%d.png" % gid, items.goods_surface, gid, content.names["goods"].get(gid))
    width = int(math.ceil(640.0 / content.time_row_count()))
    for tid in content.ids["time"]:
        minutes = content.time_minutes(tid)
        add(J + "btn_time_%d.png" % tid, pictures.time_button, tid, minutes, False, width)
        add(J + "btn_time_%d_on.png" % tid, pictures.time_button, tid, minutes, True, width)
    add(J + "default_item.png", items.default_item_surface)
    # the desktop window's icon (the phone's launcher icon is the activity's)
    add("icon.png", pictures.window_icon)

    # the pot on the shelf
    add(J + "nabe/nabe_back.png", items.pot_back)
    add(J + "nabe/nabe_front.png", items.pot_front)
    add(J + "nabe/nabe_cap.png", items.pot_lid)
    add(J + "nabe/nabe_out.png", items.pot_open)
    add(J + "nabe/nabe_knock.png", items.pot_knock)
    add(J + "nabe/kemuri.png", items.pot_steam)

    # screens
    add(J + "splash.png", pictures.splash)
    add(J + "bg_tennai.png", pictures.bg_tennai)
    add(J + "bg_tenngai.png", pictures.bg_tenngai)
    add(J + "bg_shop.png", pictures.bg_shop)
    add(J + "bg_zukan1.png", pictures.bg_zukan1)
    add(J + "bg_zukan2.png", pictures.bg_zukan2)
    add(J + "board.png", pictures.board)
    add(J + "gotoPuzzle.png", pictures.goto_puzzle)
    add(J + "gotoStamp.png", pictures.goto_stamp, 0)
    add(J + "gotoStamp2.png", pictures.goto_stamp, 1)
    add(J + "gotoStamp3.png", pictures.goto_stamp, 2)
    add(J + "btn_sanpo.png", pictures.stroll_signpost)
    add(J + "timemater.png", pictures.bar, 331, 24, (0.98, 0.62, 0.2))
    add(J + "fevermater.png", pictures.bar, 331, 24, (0.95, 0.35, 0.45))
    add(J + "expmater.png", pictures.bar, 252, 18, (0.45, 0.8, 0.35))
    add(J + "materbg.png", pictures.materbg)
    add(J + "feverbg.png", pictures.feverbg)
    add(J + "tap.png", pictures.tap)
    add(J + "header_main.png", pictures.header_main)
    add(J + "status_star.png", pictures.status_star)
    add(J + "status_exp.png", pictures.status_exp)
    add(J + "get.png", ui.button, 232, 53, "小判をもらう", "gold", 22, None, ui.icon_star)
    add(J + "end.png", ui.button, 157, 59, "× 終了", "no", 24)
    add(J + "rest2.png", ui.button, 120, 45, "おすすめ", "green", 18)
    add(J + "rate.png", ui.button, 160, 60, "評価する", "pink", 22, None, ui.icon_star)
    add(J + "twitter.png", ui.button, 56, 57, "", "blue", None, None, lambda c, x, y, r: ui.icon_share(
        c, 28, 26, 14))
    add(J + "naviChara.png", pictures.navi_chara)
    bubbles = {1: "ショップで新しい土鍋が買えるにゃ！", 2: "時間をえらんで煮込んでにゃ！",
               3: "土鍋をタップしてネコを出すにゃ", 4: "ネコが来るのを待つにゃ～",
               5: "具材を入れるとレアなネコが…！"}
    for k, line in bubbles.items():
        add(J + "fukidashi%d.png" % k, pictures.speech, line)
    for k, cat_done in ((1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 0)):
        add(J + "btn_tab%d.png" % k, ui.tab, k, False)
        add(J + "btn_tab%d_highlighted.png" % k, ui.tab, k, True)
    # the bottom row of the letters list and the food album: front, back, shop, letters, album
    for k, index in ((1, 1), (2, 2), (3, 3), (4, 7), (5, 4)):
        add(J + "btn_foot_tab%d.png" % k, ui.tab, index, False, 128, 100)
        add(J + "btn_foot_tab%d_highlighted.png" % k, ui.tab, index, True, 128, 100)

    # shop
    add(J + "header_shop.png", pictures.header_shop)
    for k, label in ((1, "土鍋"), (2, "具材"), (3, "グッズ")):
        add(J + "shop_catg%d_on.png" % k, pictures.shop_tab, label, True)
        add(J + "shop_catg%d_off.png" % k, pictures.shop_tab, label, False)
    for level in (3, 8, 12):
        add(J + "unlock%d.png" % level, pictures.unlock_badge, level)
    add(J + "shop_bg_list.png", pictures.list_row, (0.99, 0.95, 0.86))
    add(J + "btn_buy.png", ui.button, 134, 66, "買う", "off", 28)
    add(J + "btn_buy_highlighted.png", ui.button, 134, 66, "買う", "buy", 28)
    add(J + "btn_cantbuy.png", ui.button, 134, 66, "小判不足", "off", 22)
    add(J + "btn_full.png", ui.button, 134, 66, "いっぱい", "green", 22)
    add(J + "soldout.png", pictures.soldout)

    # albums, cards, letters
    add(J + "bg_banner.png", pictures.bg_banner)
    add(J + "header_album.png", pictures.header_band, "具材図鑑", ui.icon_book)
    add(J + "header_letter.png", pictures.header_band, "ネコからの手紙", ui.icon_letter)
    add(J + "bt_center.png", pictures.page_plate, 125, 66)
    add(J + "btn_back_highlighted.png", pictures.arrow_button, 134, 66, "まえ", -1)
    add(J + "btn_next_highlighted.png", pictures.arrow_button, 134, 66, "つぎ", 1)
    add(J + "chara_zukan.png", pictures.chara_zukan)
    # the food album's tabs carry each album's figure at their right end
    add(J + "btn_album_chara.png", ui.button, 314, 54, "ネコ図鑑", "off", 24, None, ui.icon_book, 2, -50)
    add(J + "btn_album_goods_highlighted.png", ui.button, 314, 54, "具材図鑑", "yes", 24, None, ui.icon_book,
        2, -50)
    # the character album's row of album tabs: this album, the food album, the letters
    add(J + "btn_album_chara_highlighted.png", ui.button, 204, 54, "ネコ図鑑", "yes", 24, None, ui.icon_book)
    add(J + "btn_album_goods.png", ui.button, 204, 54, "具材図鑑", "off", 24, None, ui.icon_book)
    add(J + "btn_album_letter.png", ui.button, 204, 54, "手紙", "off", 24, None, ui.icon_letter)
    add(J + "popup_zukan.png", pictures.popup_zukan)
    add(J + "popup_zukan_line.png", pictures.zukan_line)
    add(J + "icon_rea.png", pictures.icon_rea)
    add(J + "btn_tweet1.png", pictures.btn_tweet)
    add(J + "btn_close.png", pictures.btn_close)
    add(J + "ad_icon.png", pictures.ad_icon)
    add(J + "letter_bg_list.png", pictures.letter_row)
    add(J + "btn_read.png", ui.button, 164, 80, "読む", "yes", 30)
    add(J + "btn_read_off.png", ui.button, 164, 80, "まだ", "off", 30)
    add(J + "levelup.png", pictures.levelup)

    # dialogs
    add(J + "popup.png", ui.window, 578, 432)
    add(J + "food_btn_yes.png", ui.button, 176, 68, "はい", "yes", 30)
    add(J + "food_btn_no.png", ui.button, 176, 68, "いいえ", "no", 30)
    for direction, name in ((-1, "prev"), (1, "next")):
        label = "まえ" if direction < 0 else "つぎ"
        add(J + "btn_selector_%s_on.png" % name, pictures.arrow_button, 134, 66, label, direction, True)
        add(J + "btn_selector_%s_off.png" % name, pictures.arrow_button, 134, 66, label, direction, False)
    add(J + "puzzle.png", pictures.puzzle_icon)
    add(J + "reward.png", pictures.reward)
    add(J + "coin1.png", pictures.small_coin, 1)
    add(J + "coin2.png", pictures.small_coin, 2)
    add(J + "coin3.png", pictures.small_coin, 3)
    for page in sorted(pictures.HELP_PAGES):
        add(J + "tutorial%d.png" % page, pictures.help_page, page)

    # settings
    add(J + "init.png", pictures.init_panel)
    add(J + "switch_on.png", pictures.switch, True)
    add(J + "switch_off.png", pictures.switch, False)
    add(J + "recommend.png", ui.button, 561, 61, "おすすめアプリ", "green", 28)
    add(J + "btn_transfer.png", ui.button, 220, 64, "書き出す", "blue", 28)
    add(J + "btn_import.png", ui.button, 220, 64, "読み込む", "blue", 28)

    # the puzzle's own pictures
    add(IMG + "bg.png", sheets.puzzle_bg)
    add(IMG + "game_header.png", sheets.game_header)
    add(IMG + "coin.png", sheets.puzzle_coin)
    add(IMG + "nikukyu.png", sheets.nikukyu)
    add(IMG + "ready3.png", sheets.count_picture, "3", (0.35, 0.62, 0.9))
    add(IMG + "ready2.png", sheets.count_picture, "2", (0.45, 0.75, 0.4))
    add(IMG + "ready1.png", sheets.count_picture, "1", (0.98, 0.6, 0.25))
    add(IMG + "go.png", sheets.count_picture, "スタート", (0.95, 0.4, 0.35), 360, 300, 70)
    add(IMG + "timeup.png", sheets.banner_picture, "タイムアップ！", (0.35, 0.45, 0.75), 520, 200, 64)
    add(IMG + "hurryup.png", sheets.banner_picture, "いそいで！", (0.9, 0.3, 0.3), 520, 140, 60)
    add(IMG + "fevertext.png", sheets.banner_picture, "フィーバー！", (0.98, 0.6, 0.15), 560, 140, 62)
    add(IMG + "fever.png", sheets.fever_caption)
    add(IMG + "window_small.png", sheets.window_small)
    for key in sorted(sheets.TUTORIAL_TEXTS):
        add(IMG + "tutorial/%s.png" % key, sheets.tutorial_page, key)
    add(IMG + "tutorial/t_circle_1.png", sheets.t_circle)
    add(IMG + "tutorial/t_nabe_waku.png", sheets.t_nabe_waku)
    add(IMG + "tutorial/t_navi.png", sheets.t_navi)
    add(IMG + "tutorial/t_left_tap.png", sheets.tap_hand, 276, 108, False)
    add(IMG + "tutorial/t_right_tap.png", sheets.tap_hand, 289, 106, True)
    add(IMG + "tutorial/t_yes_btn.png", sheets.t_yes_btn)
    return jobs


def launcher_icon_jobs(name):
    """The launcher icon at every size, as hicolor/NxN/apps/NAME.png of an icon theme folder."""
    return [("hicolor/%dx%d/apps/%s.png" % (n, n, name), pictures.launcher_icon, (n,))
            for n in LAUNCHER_ICON_SIZES]


# The browser build's icons: the web app manifest's (its "any" ones, and a maskable one that a
# phone cuts to its own shape), the touch icon phones put on their home screen, the favicon.
WEB_ICONS = (
    ("icon-192.png", "launcher_icon", 192),
    ("icon-512.png", "launcher_icon", 512),
    ("icon-maskable-512.png", "full_bleed_icon", 512),
    ("apple-touch-icon.png", "full_bleed_icon", 180),
    ("favicon-32.png", "launcher_icon", 32),
)


def web_icon_jobs():
    """The browser build's icons, as NAME.png of its icons folder."""
    return [(name, getattr(pictures, drawer), (size,)) for name, drawer, size in WEB_ICONS]
