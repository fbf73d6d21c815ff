#!/usr/bin/env python3
"""Finds a winning blue army for each level and writes data/solutions/<mode>-NN.json.

A candidate is one to three troop types (front, middle, back) that share the level's gold budget
within its troop allowance, laid out like a red army mirrored onto the blue half. A candidate is
kept when it wins at seeds 1, 2 and 3 and, on campaign levels from 6 on and every epic level,
its cut at half the gold budget (in file order) holds some units and does not win at seed 1. The all-Man army is
checked once per level and reported.

Usage:
  scripts/levels/solve.py [--levels campaign:1-30,epic:1-10] [--tries N] [--jobs 8] [--verify]
  --verify  only runs the existing solution files and the weak armies, re-solving those that fail
            when --resolve is given too
"""
import argparse
import concurrent.futures as cf
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen  # noqa: E402

ROOT = gen.ROOT
SIM = os.path.join(ROOT, "build", "ragfield-sim")
EXTRA = []  # more ragfield-sim options, e.g. --max-seconds for a quicker search
FIXED = {"Giant", "Guard", "Hwacha"}
ROLE = {
    "front": ["Man", "SpearMan", "ShieldMan", "AxeMan", "Gladiator", "Pirate", "Ninja", "Berseker", "Guard",
              "Knight", "Camel", "Chariot", "BearRider", "WarElephant", "Giant", "Kamikaze"],
    "back": ["Archer", "Crossbow", "Musketeer", "Mage", "AK47", "M16", "CannonMan", "CatapultMan", "Ballista",
             "Hwacha", "OrganGun", "TrebuchetMan", "MageTower"],
}


def level_of(troop):
    return 2 if troop in FIXED else 0


def run(battle, seed):
    b = dict(battle)
    b["seed"] = seed
    r = subprocess.run([SIM, "battle", "-"] + EXTRA, input=json.dumps(b), capture_output=True, text=True)
    if r.returncode != 0:
        return {"result": "Refused: " + r.stderr.strip()}
    return json.loads(r.stdout)


def man_army(gold, army):
    n = min(gold // 10, army)
    return [{"troop": "Man", "x": -8 - 3 * (k // 10), "z": (k % 10 - 4.5) * 2.5, "level": 0} for k in range(n)]


def half_cut(blue, gold, prices):
    out, spent = [], 0
    for u in blue:
        if spent + prices[u["troop"]] > gold / 2:
            break
        out.append(u)
        spent += prices[u["troop"]]
    return out


def candidate(rng, gold, army, prices, epic, caps):
    fronts = [t for t in ROLE["front"] if prices[t] <= gold]
    backs = [t for t in ROLE["back"] if prices[t] <= gold]
    if epic:
        fronts += [b for b in gen.BOSSES if prices[b] <= gold * 0.6]
    types = [rng.choice(fronts)]
    if rng.random() < 0.8:
        types.append(rng.choice(backs))
    if rng.random() < 0.4:
        types.insert(1, rng.choice(fronts))
    if rng.random() < 0.3:
        types.append(rng.choice(backs))
    types = list(dict.fromkeys(types))
    shares = [rng.random() + 0.3 for _ in types]
    s = sum(shares)
    counts, spent, n = [], 0, 0
    for t, sh in zip(types, shares):
        c = int(gold * sh / s) // prices[t]
        c = min(c, army - n, caps.get(t, 99))
        counts.append(max(c, 0))
        spent += c * prices[t]
        n += c
    # Spend what is left, dearest type first, so the troop allowance does not run out on cheap units.
    for i in sorted(range(len(types)), key=lambda i: -prices[types[i]]):
        while n < army and spent + prices[types[i]] <= gold and counts[i] < caps.get(types[i], 99):
            counts[i] += 1
            spent += prices[types[i]]
            n += 1
    ranks = [[(c, t, level_of(t))] for c, t in zip(counts, types) if c > 0]
    return gen.layout(ranks, sign=-1), spent


def solve_level(mode, number, level, prices, caps, tries, pool, seed):
    gold, army = level["availableGold"], level["availableArmy"]
    weak_needed = mode == "epic" or number >= 6
    base = {"level": {"mode": mode, "number": number}}
    man = run({**base, "seed": 1, "blue": man_army(gold, army)}, 1)["result"] if weak_needed else "-"
    rng = random.Random(seed * 1000 + number + (500 if mode == "epic" else 0))
    cands = []
    for _ in range(tries * 30):
        if len(cands) == tries:
            break
        blue, spent = candidate(rng, gold, army, prices, mode == "epic", caps)
        if blue and spent >= 0.6 * gold:  # an army that leaves much of the budget unspent is a weak try
            cands.append(blue)
    global EXTRA
    EXTRA = ["--max-seconds", "240"]  # a search run needs no long stalls; kept solutions are verified in full
    futures = {pool.submit(run, {**base, "blue": b}, 1): b for b in cands}
    winners = []
    for f in cf.as_completed(futures):
        out = f.result()
        if out["result"] == "Win":
            winners.append((out["blue"]["alive"] / out["blue"]["units"], futures[f]))
    winners.sort(key=lambda w: -w[0])
    for _, blue in winners:
        # Seeds 4 and 5 as well, so a solution keeps a margin over small changes to the troops.
        checks = [pool.submit(run, {**base, "blue": blue}, s) for s in (2, 3, 4, 5)]
        # The cut must hold some units, or its check says nothing.
        if weak_needed and not half_cut(blue, gold, prices):
            continue
        cut = pool.submit(run, {**base, "blue": half_cut(blue, gold, prices)}, 1) if weak_needed else None
        res = [c.result()["result"] for c in checks]
        if res == ["Win"] * 4 and (cut is None or cut.result()["result"] != "Win"):
            EXTRA = []
            if all(run({**base, "blue": blue}, s)["result"] == "Win" for s in (1, 2, 3)):
                return blue, man, len(winners), len(cands)
            EXTRA = ["--max-seconds", "240"]
    EXTRA = []
    return None, man, len(winners), len(cands)


def path_of(mode, number):
    return os.path.join(ROOT, "data", "solutions", f"{mode}-{number:02d}.json")


def write_solution(mode, number, blue):
    os.makedirs(os.path.dirname(path_of(mode, number)), exist_ok=True)
    rows = ",\n  ".join(json.dumps(u) for u in blue)
    with open(path_of(mode, number), "w") as f:
        f.write('{"seed": 1, "level": {"mode": "%s", "number": %d},\n "blue": [\n  %s]}\n' % (mode, number, rows))


def verify(mode, number, level, prices, pool):
    sol = json.load(open(path_of(mode, number)))
    gold, army = level["availableGold"], level["availableArmy"]
    base = {"level": sol["level"]}
    jobs = [pool.submit(run, {**base, "blue": sol["blue"]}, s) for s in (1, 2, 3)]
    weak = mode == "epic" or number >= 6
    if weak:
        jobs.append(pool.submit(run, {**base, "blue": man_army(gold, army)}, 1))
        jobs.append(pool.submit(run, {**base, "blue": half_cut(sol["blue"], gold, prices)}, 1))
    res = [j.result()["result"] for j in jobs]
    ok = res[:3] == ["Win"] * 3 and (not weak or ("Win" not in res[3:] and half_cut(sol["blue"], gold, prices)))
    return ok, res


def parse_levels(text):
    out = []
    for part in text.split(","):
        mode, rng = part.split(":")
        lo, _, hi = rng.partition("-")
        out += [(mode, n) for n in range(int(lo), int(hi or lo) + 1)]
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levels", default="campaign:1-30,epic:1-10")
    ap.add_argument("--tries", type=int, default=64)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--verify", action="store_true")
    ap.add_argument("--resolve", action="store_true")
    a = ap.parse_args()
    roster = json.load(open(os.path.join(ROOT, "data", "roster.json")))
    prices = {t["troop"]: t["price"] for t in roster["troops"]}
    caps = {t["troop"]: t["counterMax"] for t in roster["troops"]}
    levels = json.load(open(os.path.join(ROOT, "data", "levels.json")))
    failed = []
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for mode, number in parse_levels(a.levels):
            level = levels[mode][number - 1]
            if a.verify and os.path.exists(path_of(mode, number)):
                ok, res = verify(mode, number, level, prices, pool)
                print(f"{mode} {number:2d}: {'ok  ' if ok else 'FAIL'} solution s1-3 {res[:3]} weak {res[3:]}", flush=True)
                if ok or not a.resolve:
                    if not ok:
                        failed.append((mode, number))
                    continue
            blue = None
            for round_ in range(3):
                blue, man, nwin, ncand = solve_level(mode, number, level, prices, caps, a.tries, pool, a.seed + round_)
                if blue:
                    break
            tag = "solved" if blue else "UNSOLVED"
            print(f"{mode} {number:2d}: {tag} ({nwin} of {ncand} won seed 1 in the last round) all-Man: {man}", flush=True)
            if blue:
                write_solution(mode, number, blue)
            else:
                failed.append((mode, number))
    if failed:
        print("failed:", " ".join(f"{m}:{n}" for m, n in failed))
        sys.exit(1)


if __name__ == "__main__":
    main()
