#!/usr/bin/env python3
"""Plays the content tables with the kinds of player the game has; see resources/csv/README.md.

Every profile is a plan of check-ins: at set hours of the day the player comes back, collects
the pots, sweeps the street outside, tries the shop for the next pot, starts the longest simmer
the purse allows and, for some, watches a while. The same plan is written as a play script for
the headless game (`script`), so the game and this model play the same days; `check` runs both
and compares them (see tools/validate-content/sim_vs_game.py).

Usage:
  balance_sim.py table [--dir CSV_DIR] [--seeds N]        the figures of every profile
  balance_sim.py plot  [--dir CSV_DIR] [--seeds N] --out DIR   level, coins and cats per day
  balance_sim.py script PROFILE DAYS [--out FILE]         the play script of a profile
"""
import argparse
import copy
import json
import math
import os
import random
import statistics
import sys
import textwrap

# --- the tables ----------------------------------------------------------------------------


class Tables:
    def __init__(self, folder):
        self.folder = folder

        def load(name):
            with open(os.path.join(folder, f"game_{name}.json"), encoding="utf-8") as f:
                return json.load(f)
        self.chara = {r[0]: r for r in load("chara")}
        self.gomi = {r[0]: r for r in load("gomi")}
        self.items = load("item")
        self.times = {r[0]: r for r in load("time")}
        self.start = load("start")[0]
        self.rare = load("rare")
        self.letters = load("letter")
        self._lotteries = {}

    def tuning(self, owned):
        s = self.start
        t = dict(minGap=s[0], maxGap=s[1], out=s[2], rate=int(s[3]), minSub=s[5], maxSub=s[6],
                 subOut=s[7], pool=[s[8]])
        for r in self.items[:owned]:
            t['minGap'] += r[5]
            t['maxGap'] += r[6]
            t['out'] += r[7]
            t['rate'] = int(t['rate'] + r[8])
            t['minSub'] += r[10]
            t['maxSub'] += r[11]
            t['subOut'] += r[12]
            if r[13] > 0:
                t['pool'].append(r[13])
        return t

    def lottery(self, time_id, food, collected):
        """The arrival lottery of a simmer: each chara id as often as its weight."""
        key = (time_id, food, collected > 119, collected > 299)
        if key not in self._lotteries:
            pool = []
            for r in self.rare:
                if r[0] >= 1 and r[1] in (0, time_id) and r[2] in (0, food):
                    pool += [r[3]] * r[4]
            if 1 <= time_id <= 5:
                if collected > 119:
                    pool += [50 + time_id] * 20
                if collected > 299:
                    pool += [55 + time_id] * 20
            rate = self.gomi[food][4] if food in self.gomi else 1
            lot = []
            for e in pool:
                c = self.chara[e]
                lot += [e] * (c[5] + (rate * c[4]) // 5)
            self._lotteries[key] = lot
        return self._lotteries[key]

    def cat_ids(self):
        return sorted(self.chara)


# --- the profiles ---------------------------------------------------------------------------

# hours: the check-ins of a day; watch: seconds spent watching the pots at each (first: at the
# very first); food: when a food from the stock goes into a simmer ("never", "daily": at the
# first check-in of a day, "always"); buy: tries the shop for the next pot at every check-in.
PROFILES = {
    "absent": dict(hours=[8, 13, 21], watch=0, first=0, food="never", buy=True,
                   about="3 check-ins (08:00, 13:00, 21:00): collect, sweep outside, buy the next "
                         "pot when the purse allows, start the longest simmer it allows; no "
                         "watching, no foods"),
    "casual": dict(hours=[8, 12.5, 19, 22.5], watch=90, first=120, food="daily", buy=True,
                   about="4 check-ins (08:00, 12:30, 19:00, 22:30) as absent, then 90 s "
                         "watching the pots (2 min the first time); at the first check-in of a "
                         "day the rarest food of the stock with a 15-minute simmer, watched"),
    "engaged": dict(hours=[8, 12.5, 19, 22.5], watch=180, first=900, food="always", buy=True,
                    about="4 check-ins as casual, 3 min watching (15 the first time), the "
                          "rarest food of the stock at every check-in that has one"),
}

# --- the plan: what a check-in does, in the game's own seconds ------------------------------

SPLASH = 7.0          # the splash screen before the first pot screen
POT_TAPS = [(327, 368), (324, 638), (155, 518), (495, 518), (127, 368), (464, 638),
            (527, 368), (184, 638), (325, 518)]
TIME_X = [64, 192, 320, 448, 576]
TIME_Y = 200
FOOTER_FRONT, FOOTER_BACK, FOOTER_SHOP = (82, 1071), (174, 1071), (358, 1071)
FOOD_NEXT = (460, 578)
DIALOG_OK = (210, 408)     # the time dialog's and the purchase dialog's OK
CARD_CLOSE = (579, 787)
LETTER_OK = (320, 408)
HELP_NEXT = (320, 368)


def shop_button_y(k):
    """The buy button of pot row k (0-based) once the pot list is scrolled to its end."""
    return 1490 - 150 * (k + 1)


class Script:
    """Play-script lines with a running clock of the game's seconds."""

    def __init__(self):
        self.lines = []
        self.t = 0.0

    def wait(self, s):
        self.lines.append(f"wait {s:g}")
        self.t += s

    def tap(self, xy, after=0.0):
        self.lines.append(f"tap {xy[0]} {xy[1]}")
        self.t += 2 / 60
        if after:
            self.wait(after)

    def line(self, text, seconds=0.0):
        self.lines.append(text)
        self.t += seconds

    def dismiss(self, n):
        """Closes what may be open over the pots, one at a time: a new cat's card (its close
        button), a letter (its OK), a help page. On a bare pot screen the taps only open or
        collect the first pot's cat."""
        for _ in range(n):
            self.tap(CARD_CLOSE, 0.35)
            self.tap(LETTER_OK, 0.35)
            self.tap(HELP_NEXT, 0.35)


def plan(profile, days):
    """The check-ins of a profile as (events, script lines).

    Events are (second since the first start, kind, argument) for the model; the script plays
    the same moments. Kinds: front (a pot-screen build: due cats take the free pots), collect,
    outside (the street view built and swept), buy (the shop's next pot when affordable),
    start (a simmer option tried; arg (time id, the last food of the stock?)), watch (arg
    (from, to): arrivals are collected as they come), end. The first front of a visit has the
    arg "arrive"."""
    p = PROFILES[profile]
    s = Script()
    ev = []
    s.wait(SPLASH)
    ev.append((s.t, "front", "arrive"))
    moments = [d * 86400 + h * 3600 for d in range(days) for h in p["hours"]]
    origin = moments[0]
    for i, m in enumerate(moments):
        first = i == 0
        rel = m - origin
        if not first:
            # away until this check-in; the pot screen is built again on the way back
            s.line("background")
            jump = int(round(rel - s.t))
            s.line(f"clock +{jump}", jump)
            s.line("foreground")
            s.wait(3)
            ev.append((s.t, "front", "arrive"))
        s.dismiss(6)                       # help pages, letters that waited
        collect(s, ev)
        # outside: the street's finds, swept along both bands
        s.tap(FOOTER_BACK, 3)
        ev.append((s.t, "outside", None))
        s.dismiss(3)
        for y in range(50, 440, 50):       # the street
            s.line(f"drag 8 {y} 352 {y} 0.5", 0.5)
        for y in range(670, 834, 50):      # the roof
            s.line(f"drag 12 {y} 628 {y} 0.8", 0.8)
        s.wait(1.5)
        s.tap(FOOTER_FRONT, 3)
        ev.append((s.t, "front", None))
        s.dismiss(4)
        collect(s, ev)
        if p["buy"]:
            for k in range(4, 9):
                s.tap(FOOTER_SHOP, 2)
                s.line("wheel 320 500 -40")
                s.wait(0.5)
                s.tap((560, shop_button_y(k)), 0.8)
                s.tap(DIALOG_OK, 0.2)
                ev.append((s.t, "buy", k))
                s.wait(2.5)
            s.tap(FOOTER_FRONT, 3)
            ev.append((s.t, "front", None))
            s.dismiss(4)
            collect(s, ev)
        watch = p["first"] if first else p["watch"]
        day_first = i % len(p["hours"]) == 0
        with_food = p["food"] == "always" or (p["food"] == "daily" and day_first)
        if with_food and watch > 0:
            # a 15-minute simmer with the first food of the stock, watched while it is fast
            s.tap(CARD_CLOSE, 0.3)
            s.tap((TIME_X[0], TIME_Y), 1)
            # paged to the last food of the stock: the rarest the player holds
            for _ in range(12):
                s.tap(FOOD_NEXT, 0.25)
            s.wait(0.3)
            s.tap(DIALOG_OK, 0.5)
            ev.append((s.t, "start", (1, True)))
            watch_pots(s, ev, watch)
            away(s, ev)
        else:
            away(s, ev)
            watch_pots(s, ev, watch)
    s.wait(2)
    ev.append((s.t, "end", None))
    s.line("quit")
    return ev, s.lines


def collect(s, ev):
    for xy in POT_TAPS:
        s.tap(xy, 0.1)
    for xy in POT_TAPS:
        s.tap(xy, 0.1)
    ev.append((s.t, "collect", None))
    s.wait(0.6)
    s.dismiss(10)
    # a letter that opened half-way stopped the taps: once more
    for xy in POT_TAPS:
        s.tap(xy, 0.1)
    for xy in POT_TAPS:
        s.tap(xy, 0.1)
    ev.append((s.t, "collect", None))
    s.wait(0.6)
    s.dismiss(6)


def away(s, ev):
    """Every option from the shortest up: each one the purse allows replaces the one before."""
    for tid, x in enumerate(TIME_X, start=1):
        # a card still open would take the tap on its share button, which covers the options
        s.tap(CARD_CLOSE, 0.3)
        s.tap((x, TIME_Y), 0.8)
        s.tap(DIALOG_OK, 0.6)
        ev.append((s.t, "start", (tid, False)))


def watch_pots(s, ev, seconds):
    if seconds <= 0:
        return
    begin = s.t
    while s.t - begin < seconds:
        for xy in POT_TAPS:
            s.tap(xy, 0.05)
        for xy in POT_TAPS:
            s.tap(xy, 0.05)
        s.tap(CARD_CLOSE, 0.4)
    s.dismiss(6)
    # what falls due until the last pass below is placed as it comes and collected by it
    end = s.t + 18 * 0.1
    ev.append((end, "watch", (begin, end)))
    collect(s, ev)


# --- the model: the game's rules for the schedules, the judge, the shop and the letters -----


class Model:
    def __init__(self, tables, seed):
        self.T = tables
        self.rng = random.Random(seed)
        self.coin = self.total = 0
        self.read = 0
        self.owned = 4
        self.stock = {i: 0 for i in tables.gomi}
        self.counts = {}
        self.sched = []        # [id, appearTime, state] state 0 waiting, 1 in a pot
        self.start = -10 ** 9
        self.minutes = 0
        self.time_id = 0
        self.food = 1
        self.last_sub = 0
        self.init = 0
        self.collected_at_build = 0
        self.visit = 0         # when the current visit began
        self.rate = 1
        self.reached = {}
        self.bought = {}       # pot place -> second it was bought
        self.held_at_last = None   # (coins held, pots owned) when the last letter came

    def tuning(self):
        return self.T.tuning(self.owned)

    def pay(self, cid, value, now):
        self.coin += value
        self.total += value
        self.counts[cid] = self.counts.get(cid, 0) + 1
        self.letters(now)

    def letters(self, now):
        L = self.T.letters
        while self.read < len(L) and self.total >= L[self.read][1]:
            self.read += 1
            self.reached[self.read] = now
            if self.read == len(L):
                self.held_at_last = (self.coin, self.owned)
            if self.read == 1:
                self.stock[11] = min(10, self.stock[11] + 1)

    def sub_rate(self):
        for r in self.T.letters:
            if r[0] == self.read:
                return max(1, r[9])
        return 1

    def front(self, now, arrive=False):
        """A pot-screen build: its initial pass places the due cats while pots are free."""
        if arrive:
            self.visit = now
        t = self.tuning()
        self.rate = t['rate']
        self.collected_at_build = sum(self.counts.values())
        out = 0
        kept = []
        for e in self.sched:
            if e[2] == 1 or e[1] <= now:
                if out < t['out']:
                    out += 1
                    kept.append([e[0], e[1], 1])
            else:
                kept.append(e)
        self.sched = kept

    def collect(self, now):
        """The taps on every pot. While the player is on the pot screen the judge puts each
        cat in a pot as it falls due, so what came since the visit began is collected too."""
        rest = []
        for e in self.sched:
            if e[2] == 1 or self.visit <= e[1] <= now:
                self.pay(e[0], math.ceil(self.T.chara[e[0]][3] * self.rate), now)
            else:
                rest.append(e)
        self.sched = rest

    def watch(self, begin, end):
        """Watched: every cat that falls due is placed (the pots are emptied every few seconds)
        and collected."""
        rest = []
        for e in self.sched:
            if e[2] == 0 and begin <= e[1] <= end:
                self.pay(e[0], math.ceil(self.T.chara[e[0]][3] * self.rate), e[1])
            else:
                rest.append(e)
        self.sched = rest

    def outside(self, now):
        t = self.tuning()
        window = now - self.last_sub
        lot = []
        for v in t['pool']:
            lot += [v] * max(0, self.T.gomi[v][5])
        acc = 0
        found = []
        for _ in range(t['subOut']):
            acc += self.rng.randrange(t['minSub'], t['maxSub'])
            if acc >= window:
                break
            found.append(self.rng.choice(lot))
        rate = self.sub_rate()
        for f in found:
            if f == 1:
                v = self.T.gomi[1][3] * rate
                self.coin += v
                self.total += v
                self.letters(now)
            else:
                self.stock[f] = min(10, self.stock[f] + 1)
        if found:
            self.last_sub = now

    def buy(self, k, now):
        items = self.T.items
        if k != self.owned or k >= len(items):
            return
        r = items[k]
        if self.total >= r[3] and self.coin >= r[4]:
            self.coin -= r[4]
            self.owned += 1
            self.bought[self.owned] = now
            # the pot screen built for the new pot re-rolls what is left of the simmer
            self.front(now)
            left = self.minutes * 60 - (now - self.start)
            if left > 0:
                self.sched = [e for e in self.sched if e[2] == 1]
                self.roll(now, left, now, fast=0)

    def start_simmer(self, now, tid, with_food):
        row = self.T.times[tid]
        if self.coin < row[1]:
            return
        food = 1
        if with_food:
            owned = [f for f in sorted(self.stock) if f != 1 and self.stock[f] > 0]
            if owned:
                food = owned[-1]
                self.stock[food] -= 1
        self.start, self.minutes, self.time_id, self.food = now, row[2], tid, food
        t = self.tuning()
        # between the dialogs the judge ran and put what fell due into the free pots; those
        # cats stay for the next visit, the waiting ones go with the old schedule
        out = sum(1 for e in self.sched if e[2] == 1)
        for e in self.sched:
            if e[2] == 0 and self.visit <= e[1] <= now and out < t['out']:
                e[2] = 1
                out += 1
        shown = [e for e in self.sched if e[2] == 1][:t['out']]
        self.sched = shown
        fast = self.T.gomi[food][7] if food != 1 else 0
        self.roll(now, row[2] * 60, now, fast)

    def roll(self, now, total, clock, fast):
        t = self.tuning()
        lot = self.T.lottery(self.time_id, self.food, self.collected_at_build)
        left = fast
        elapsed = 0
        halved = self.init >= now - 600
        rng = self.rng
        for _ in range(10000):
            if left > 0:
                lo, hi = math.ceil(t['minGap'] / 5), math.ceil(t['maxGap'] / 5)
            elif halved:
                lo, hi = math.ceil(t['minGap'] * .5), math.ceil(t['maxGap'] * .5)
            else:
                lo, hi = t['minGap'], t['maxGap']
            gap = max(1, rng.randrange(lo, hi))
            elapsed += gap
            if elapsed >= total:
                break
            clock += gap
            self.sched.append([rng.choice(lot), clock, 0])
            left -= gap

    def figures(self):
        return dict(total=self.total, coin=self.coin, level=self.read + 1, pots=self.owned,
                    met=len(self.counts),
                    capped=any(n >= 10 for f, n in self.stock.items() if f != 1))

    def clone(self, seed):
        """The same state with its own random numbers: what-ifs played from here."""
        other = Model(self.T, seed)
        for key, value in self.__dict__.items():
            if key not in ("T", "rng"):
                other.__dict__[key] = copy.deepcopy(value)
        return other


def play(tables, profile, days, seed, events=None):
    """The model over a profile's plan; returns the model and one figure row per day."""
    ev = events if events is not None else plan(profile, days)[0]
    m = Model(tables, seed)
    daily = []
    next_day = 86400
    for t, kind, arg in ev:
        while t >= next_day:
            daily.append(m.figures())
            next_day += 86400
        step(m, [(t, kind, arg)])
    while len(daily) < days:
        daily.append(m.figures())
    return m, daily


# --- figures --------------------------------------------------------------------------------

TABLE_DAYS = {"absent": 180, "casual": 120, "engaged": 60}


def summarize(tables, profile, days, seeds):
    ev = plan(profile, days)[0]
    runs = [play(tables, profile, days, seed, ev) for seed in range(seeds)]
    return runs


def profile_row(tables, profile, seeds):
    days = TABLE_DAYS[profile]
    runs = summarize(tables, profile, days, seeds)
    n_letters = len(tables.letters)

    def med(values):
        return statistics.median(values)

    def reached(m, L):
        return m.reached.get(L, math.inf) / 86400

    def longest_level(m, until):
        ts = [0.0] + sorted(t / 86400 for t in m.reached.values() if t / 86400 <= until)
        if len(ts) - 1 < n_letters:
            ts.append(until)   # still waiting for the next letter at the end
        return max(b - a for a, b in zip(ts, ts[1:]))

    cats = len(tables.cat_ids())

    def all_met_day(daily):
        for d, f in enumerate(daily):
            if f['met'] >= cats:
                return d + 1
        return math.inf

    return dict(
        profile=profile, days=days, seeds=seeds,
        level3_h=med(reached(m, 2) * 24 for m, _ in runs),
        level5_d=med(reached(m, 4) for m, _ in runs),
        letters_m1=med(sum(1 for t in m.reached.values() if t <= 30 * 86400) for m, _ in runs),
        gap_m1=med(longest_level(m, 30) for m, _ in runs),
        longest_60=med(longest_level(m, 60) for m, _ in runs),
        last=med(reached(m, n_letters) for m, _ in runs),
        d14=med(d[13]['total'] for _, d in runs),
        pots14=med(d[13]['pots'] for _, d in runs),
        lvl14=med(d[13]['level'] for _, d in runs),
        met56=med(d[min(55, days - 1)]['met'] for _, d in runs),
        all_met=med(all_met_day(d) for _, d in runs),
        last_pot=med(m.bought.get(len(tables.items), math.inf) / 86400 for m, _ in runs),
        runs=runs)


def fmt_days(x):
    return "never" if x == math.inf else f"{x:.1f}"


def print_table(tables, seeds):
    print("| player | level 3 (hours) | level 5 (day) | letters in days 1-30 | longest wait for a "
          "letter in days 1-30 / 1-60 (days) | last letter (day) | day 14: earned, level, pots "
          f"| last pot bought (day) | cats met by day 56 (of {len(tables.cat_ids())}) "
          "| every cat met (day) |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    rows = {}
    for name in PROFILES:
        r = profile_row(tables, name, seeds)
        rows[name] = r
        print(f"| {name} | {r['level3_h']:.1f} | {fmt_days(r['level5_d'])} | "
              f"{r['letters_m1']:.0f} | {fmt_days(r['gap_m1'])} / {fmt_days(r['longest_60'])} | "
              f"{fmt_days(r['last'])} | {r['d14']:,.0f}, {r['lvl14']:.0f}, {r['pots14']:.0f} | "
              f"{fmt_days(r['last_pot'])} | {r['met56']:.0f} | {fmt_days(r['all_met'])} |")
    return rows


def draw(tables, seeds, out):
    try:
        import matplotlib
    except ImportError:
        # Debian's python3-matplotlib belongs to the system's interpreter, which may not be
        # the first python3 on the path.
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        raise
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    os.makedirs(out, exist_ok=True)
    for name in PROFILES:
        days = TABLE_DAYS[name]
        runs = summarize(tables, name, days, seeds)
        x = list(range(1, days + 1))
        fig, axes = plt.subplots(4, 1, figsize=(7, 10), sharex=True)
        for key, ax, label in (("level", axes[0], "level"),
                               ("total", axes[1], "coins earned"),
                               ("coin", axes[2], "coins held"),
                               ("met", axes[3], "cats met")):
            series = [[d[i][key] for i in range(days)] for _, d in runs]
            lo = [min(s[i] for s in series) for i in range(days)]
            hi = [max(s[i] for s in series) for i in range(days)]
            mid = [statistics.median(s[i] for s in series) for i in range(days)]
            ax.fill_between(x, lo, hi, alpha=0.25, label=f"{seeds} seeds: lowest to highest")
            ax.plot(x, mid, label="median")
            ax.set_ylabel(label)
            ax.grid(True, alpha=0.3)
            if key in ("total", "coin"):
                ax.set_yscale("log")
            if key == "met":
                ax.axhline(len(tables.cat_ids()), color="grey", linestyle=":", linewidth=1)
        axes[0].legend(loc="lower right")
        axes[3].set_xlabel("day")
        fig.suptitle(textwrap.fill(f"{name}: {PROFILES[name]['about']}", 110), fontsize=8)
        fig.tight_layout()
        path = os.path.join(out, f"balance-{name}.png")
        fig.savefig(path, dpi=80)
        plt.close(fig)
        print(path)


# What each profile is meant to meet (the content README's goals), per profile: the day up to
# which no wait for a letter may be too long, and the day by which the cats met are counted.
GOAL_DAYS = {"absent": (90, 100), "casual": (60, 45), "engaged": (30, 30)}


def goal_rows(tables, seeds):
    """Per profile the goal figures over the seeds: (name, median, worst seed, how worst)."""
    n_letters = len(tables.letters)
    cats = len(tables.cat_ids())
    goods = sum(r[3] for r in load_goods(tables))
    out = {}
    for name, p in PROFILES.items():
        days = TABLE_DAYS[name]
        wait_days, met_day = GOAL_DAYS[name]
        ev = plan(name, days)[0]
        runs = [play(tables, name, days, seed, ev) for seed in range(seeds)]
        second = (p["hours"][1] - p["hours"][0]) * 3600
        rows = []

        def add(label, values, worst):
            pick = max if worst == "highest" else min
            rows.append((label, statistics.median(values), pick(values), worst, values))

        add("level 3 by the end of day 1 (seeds)",
            [1 if m.reached.get(2, math.inf) < 86400 else 0 for m, _ in runs], "lowest")
        add("a letter at the first return (seeds)",
            [1 if m.reached.get(1, math.inf) < second + 1800 else 0 for m, _ in runs], "lowest")

        def longest(m, until):
            ts = [0.0] + sorted(t / 86400 for t in m.reached.values() if t / 86400 <= until)
            if len(ts) - 1 < n_letters:
                ts.append(until)
            return max(b - a for a, b in zip(ts, ts[1:]))

        add(f"longest wait for a letter in days 1-{wait_days}",
            [longest(m, wait_days) for m, _ in runs], "highest")
        last = [m.reached.get(n_letters, math.inf) / 86400 for m, _ in runs]
        add("last letter (day)", last, "highest")
        rows.append(("last letter, earliest (day)", statistics.median(last), min(last), "lowest",
                     last))
        add(f"cats met by day {met_day} (of {cats})",
            [d[min(met_day, days) - 1]["met"] for _, d in runs], "lowest")
        add("every cat met (day)",
            [next((i + 1 for i, f in enumerate(d) if f["met"] >= cats), math.inf)
             for _, d in runs], "highest")
        last_pot = [m.bought.get(len(tables.items), math.inf) / 86400 for m, _ in runs]
        add("last pot bought (day)", last_pot, "highest")
        add("last letter - last pot (days)", [a - b for a, b in zip(last, last_pot)], "highest")
        held, ratio = [], []
        for m, _ in runs:
            coin, owned = m.held_at_last or (m.coin, m.owned)
            left = goods + sum(r[4] for r in tables.items[owned:])
            held.append(coin)
            ratio.append(coin / left)
        add("coins held at the last letter", held, "highest")
        add("held at the last letter / left to buy (goods, pots)", ratio, "highest")
        add(f"coins held on day {days}", [m.coin for m, _ in runs], "highest")
        add(f"days ending with a food at its cap (of {days})",
            [sum(1 for f in d if f["capped"]) for _, d in runs], "highest")
        out[name] = rows
    return out


def load_goods(tables):
    with open(os.path.join(tables.folder, "game_goods.json"), encoding="utf-8") as f:
        return json.load(f)


def food_payback(tables, profile, days, seeds, tries=8):
    """What a food bought in the shop brings the profile's watched food simmer on each of the
    given days: coins earned with it minus without it, the same state played `tries` times."""
    ev = plan(profile, max(days) + 1)[0]
    gains = {d: {f: [] for f in tables.gomi if f != 1 and tables.gomi[f][8] > 0} for d in days}
    for seed in range(seeds):
        m = Model(tables, seed)
        done = set()
        for i, (t, kind, arg) in enumerate(ev):
            day = int(t // 86400)
            if kind == "start" and arg[1] and day in days and day not in done:
                done.add(day)
                end = next(j for j in range(i + 1, len(ev))
                           if ev[j][1] == "start" and not ev[j][2][1])
                for f in gains[day]:
                    got = []
                    for k in range(tries):
                        totals = []
                        for food in (f, None):
                            w = m.clone(seed * 1000 + k)
                            w.stock = {g: 0 for g in w.stock}
                            if food:
                                w.stock[food] = 1
                            step(w, ev[i:end])
                            totals.append(w.total)
                        got.append(totals[0] - totals[1])
                    gains[day][f].append(statistics.mean(got))
            step(m, [(t, kind, arg)])
            if len(done) == len(days):
                break
    return {d: {f: statistics.median(v) for f, v in g.items()} for d, g in gains.items()}


def step(m, events):
    """Plays events on the model, each as the game would take it."""
    for t, kind, arg in events:
        if kind == "front":
            m.front(t, arg == "arrive")
        elif kind == "collect":
            m.collect(t)
        elif kind == "outside":
            m.outside(t)
        elif kind == "buy":
            m.buy(arg, t)
        elif kind == "start":
            m.start_simmer(t, arg[0], arg[1])
        elif kind == "watch":
            m.watch(arg[0], arg[1])


def shown(x):
    if x in (math.inf, -math.inf):
        return "never"
    return f"{x:,.2f}" if abs(x) < 100 else f"{x:,.0f}"


def print_goals(tables, seeds):
    rows = goal_rows(tables, seeds)
    for name, figures in rows.items():
        print(f"\n{name} ({TABLE_DAYS[name]} days, {seeds} seeds)\n")
        print("| figure | median | worst seed |")
        print("|---|---|---|")
        for label, mid, worst, how, values in figures:
            if label.endswith("(seeds)"):
                print(f"| {label[:-8]} | {sum(values)} of {seeds} seeds | |")
            else:
                print(f"| {label} | {shown(mid)} | {shown(worst)} ({how}) |")
    days = [1, 3, 7, 14, 30]
    pay = food_payback(tables, "casual", days, min(seeds, 10))
    print("\ncasual: coins a food bought in the shop brings its watched 15-minute simmer "
          "(with it minus without, median of 10 seeds), against its price\n")
    print("| food | price | " + " | ".join(f"day {d + 1}" for d in days) + " |")
    print("|---|---|" + "---|" * len(days))
    for f in sorted(pay[days[0]]):
        price = tables.gomi[f][8]
        cells = [f"{pay[d][f]:+.0f}{' ✓' if pay[d][f] >= price else ''}" for d in days]
        print(f"| {f} {tables.gomi[f][1]} | {price} | " + " | ".join(cells) + " |")


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    for name in ("table", "plot", "goals"):
        a = sub.add_parser(name)
        a.add_argument("--dir", default="resources/csv")
        a.add_argument("--seeds", type=int, default=20)
        if name == "plot":
            a.add_argument("--out", required=True)
    a = sub.add_parser("script")
    a.add_argument("profile", choices=sorted(PROFILES))
    a.add_argument("days", type=int)
    a.add_argument("--out")
    args = ap.parse_args(argv)
    if args.cmd == "script":
        text = "\n".join(plan(args.profile, args.days)[1]) + "\n"
        if args.out:
            with open(args.out, "w", encoding="utf-8") as f:
                f.write(text)
        else:
            sys.stdout.write(text)
        return 0
    tables = Tables(args.dir)
    if args.cmd == "table":
        print_table(tables, args.seeds)
    elif args.cmd == "goals":
        print_goals(tables, args.seeds)
    else:
        draw(tables, args.seeds, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
