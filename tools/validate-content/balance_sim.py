#!/usr/bin/env python3
# Plays the content tables with three kinds of player and prints when each letter arrives.
# Usage: balance_sim.py [CSV_DIR]. Used to balance resources/csv; see resources/csv/README.md.
import json, math, random, sys, statistics
D = sys.argv[1] if len(sys.argv) > 1 else "resources/csv"
def load(n): return json.load(open(f"{D}/game_{n}.json"))
chara = {r[0]: r for r in load("chara")}; gomi = {r[0]: r for r in load("gomi")}
items = load("item"); times = {r[0]: r for r in load("time")}; start = load("start")[0]
rare = load("rare"); letters = load("letter")

def tuning(k):
    t = dict(minGap=start[0], maxGap=start[1], out=start[2], rate=int(start[3]),
             minSub=start[5], maxSub=start[6], subOut=start[7], pool=[start[8]])
    for r in items[:k]:
        t['minGap'] += r[5]; t['maxGap'] += r[6]; t['out'] += r[7]
        t['rate'] = int(t['rate'] + r[8]); t['minSub'] += r[10]; t['maxSub'] += r[11]
        t['subOut'] += r[12]
        if r[13] > 0: t['pool'].append(r[13])
    return t

def lottery(time_id, food, collected):
    pool = []
    for r in rare:
        if r[0] >= 1 and r[1] in (0, time_id) and r[2] in (0, food): pool += [r[3]] * r[4]
    if collected > 119: pool += [50 + time_id] * 20
    if collected > 299: pool += [55 + time_id] * 20
    rate = gomi[food][4] if food in gomi else 1
    lot = []
    for e in pool:
        c = chara[e]; lot += [e] * (c[5] + (rate * c[4]) // 5)
    return lot

def roll(now, minutes, time_id, food, t, collected, fresh_start):
    total = minutes * 60; left = gomi[food][7] if food > 0 else 0
    lot = lottery(time_id, food, collected); out = []; el = 0; clock = now
    for _ in range(10000):
        if left > 0: lo, hi = math.ceil(t['minGap'] / 5), math.ceil(t['maxGap'] / 5)
        elif fresh_start: lo, hi = math.ceil(t['minGap'] * .5), math.ceil(t['maxGap'] * .5)
        else: lo, hi = t['minGap'], t['maxGap']
        gap = max(1, random.randrange(lo, hi)); el += gap
        if el >= total: break
        clock += gap; out.append([random.choice(lot), clock]); left -= gap
    return out

class Player:
    def __init__(s, sessions, active, buy_food=True):
        s.sessions, s.active, s.buy_food = sessions, active, buy_food
        s.coin = s.total = 0; s.read = 0; s.k = 4; s.stock = {i: 0 for i in gomi}
        s.counts = {}; s.sched = []; s.simEnd = -1; s.lastSub = 0; s.init = 0
        s.out = []; s.reached = {}; s.log = []; s.earn_cat = s.earn_out = 0
    def level(s): return s.read + 1
    def letters(s, now):
        while s.read < len(letters) and s.total >= letters[s.read][1]:
            s.read += 1; s.reached[s.read] = now
            if s.read == 1: s.stock[11] = min(10, s.stock[11] + 1)
    def pay(s, cid, t, now):
        v = math.ceil(chara[cid][3] * t['rate']); s.coin += v; s.total += v; s.earn_cat += v
        s.counts[cid] = s.counts.get(cid, 0) + 1; s.letters(now)
    def session(s, now, active, nxt):
        t = tuning(s.k); collected = sum(s.counts.values())
        # initial pass: shown cats stay, due ones fill the free pots, the rest are dropped
        due = [e for e in s.sched if e[1] <= now]; s.sched = [e for e in s.sched if e[1] > now]
        for e in s.out + due[:max(0, t['out'] - len(s.out))]: s.pay(e[0], t, now)
        s.out = []
        # outside
        window = now - s.lastSub; acc = 0; lot = []
        for v in t['pool']: lot += [v] * max(0, gomi[v][5])
        for kk in range(t['subOut']):
            acc += random.randrange(t['minSub'], t['maxSub'])
            if acc >= window: break
            f = random.choice(lot)
            if f == 1:
                rate = max(1, letters[s.read - 1][9]) if s.read >= 1 else 1
                v = gomi[1][3] * rate; s.coin += v; s.total += v; s.earn_out += v; s.letters(now)
            else: s.stock[f] = min(10, s.stock[f] + 1)
        s.lastSub = now
        # shop
        while s.k < len(items):
            r = items[s.k]
            if s.total >= r[3] and s.coin >= r[4]: s.coin -= r[4]; s.k += 1; t = tuning(s.k)
            else: break
        saving = s.k < len(items) and s.total >= items[s.k][3]
        if s.buy_food and s.level() >= 3 and not saving:
            cands = [f for f in gomi if f != 1 and gomi[f][8] <= 0.2 * s.coin and s.stock[f] < 10]
            if cands:
                f = max(cands, key=lambda f: gomi[f][8]); s.coin -= gomi[f][8]; s.stock[f] += 1
        # simmer
        if now >= s.simEnd:
            span = nxt - now
            opts = [i for i in times if times[i][1] <= s.coin]
            fit = [i for i in opts if times[i][2] * 60 <= span] or [min(opts)]
            tid = max(fit); foods = [f for f in s.stock if s.stock[f] > 0 and f != 1]
            food = max(foods, key=lambda f: (gomi[f][4], gomi[f][7])) if foods else 1
            if food != 1: s.stock[food] -= 1
            s.sched = roll(now, times[tid][2], tid, food, t, collected, now - s.init < 600)
            s.simEnd = now + times[tid][2] * 60
        # watching: every arrival is tapped at once
        for e in [e for e in s.sched if e[1] <= now + active]:
            s.pay(e[0], t, now)
        s.sched = [e for e in s.sched if e[1] > now + active]

def run(sessions, active, days, seed, buy_food=True):
    random.seed(seed); p = Player(sessions, active, buy_food)
    moments = []
    for d in range(days):
        for h in sessions: moments.append(d * 86400 + int(h * 3600))
    p.init = moments[0]; p.lastSub = moments[0]
    daily = []
    for i, m in enumerate(moments):
        nxt = moments[i + 1] if i + 1 < len(moments) else m + 86400
        a = active * (5 if i == 0 else 1)
        p.session(m, a, nxt)
        if i % len(sessions) == len(sessions) - 1: daily.append((p.total, p.k, p.read))
    return p, daily

if __name__ == "__main__":
    profiles = {
        "casual": ([8, 12.5, 19, 22.5], 180),
        "regular": ([7.5, 10, 12.5, 15, 18, 20.5, 23], 300),
        "keen": ([7, 8.5, 10, 11.5, 13, 14.5, 16, 17.5, 19, 20.5, 22, 23.5], 600),
    }
    for name, (ses, act) in profiles.items():
        res = []
        for seed in range(20):
            p, daily = run(ses, act, 60, seed)
            res.append((p, daily))
        print("==", name, "sessions/day", len(ses), "active s", act)
        for L in (1, 2, 3, 5, 8, 11, 14, 18, 24):
            ds = [ (p.reached.get(L, 1e12) - p.init) / 86400 for p, _ in res]
            print(f"  letter {L:2d} day {statistics.median(ds):6.2f}")
        for d in (0, 1, 6, 13, 20, 27, 41, 59):
            tot = statistics.median(x[1][d][0] for x in res); k = statistics.median(x[1][d][1] for x in res)
            print(f"  end of day {d+1:2d}: total {tot:9.0f} pots {k}")
