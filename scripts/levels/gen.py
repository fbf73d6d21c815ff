#!/usr/bin/env python3
"""Builds data/levels.json from the compact level table below.

Each level is one line: troop allowance, battlefield design, then the red army as ranks from the
front (nearest the blue half) to the back, separated by "|". A rank is a comma-separated list of
"COUNT TROOP" or "COUNT TROOP/LEVEL" (stat level 0 when left out); a rank lays its units out in
lines across z, centred on z = 0, each line one placement box deep behind the one before.

The gold budget follows the red army's value (the sum of roster prices): value / RATIO, rounded up
to 10 gold, where RATIO falls as the red stat levels rise. A level may name its own budget with
"gold=N". Boss levels are the ones whose red army holds a boss.

Usage: scripts/levels/gen.py [--out data/levels.json] [--check]
  --check  also loads the written file through build/ragfield-sim levels --levels FILE
"""
import argparse
import json
import math
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

BOSSES = ["Spartan", "Sentinel", "SamuraiNEW", "FireDragonNEW", "Minigun", "Rhino", "Guardian", "Wolf"]

# Spacing (z step across a line, x step from one line to the next) in metres, one placement box
# plus room to walk. Whole numbers, as red positions are.
HUMAN = (2, 2)
RIDER = (2, 4)
CHARIOT = (3, 5)
MACHINE = (3, 4)
BEAST = (3, 6)
BIG = (3, 3)
SPACING = {
    "Knight": RIDER, "Camel": RIDER, "BearRider": RIDER, "Chariot": CHARIOT,
    "CannonMan": MACHINE, "CatapultMan": MACHINE, "Ballista": MACHINE, "Hwacha": MACHINE,
    "OrganGun": MACHINE, "TrebuchetMan": MACHINE,
    "WarElephant": BEAST, "Rhino": BEAST, "Wolf": BEAST,
    "Giant": BIG, "MageTower": BIG, "Guardian": BIG, "Sentinel": BIG,
}
LINE = 10        # units per line at most
FRONT_X = 8      # the front rank's x
RANK_GAP = 1     # extra metres between ranks

# Campaign: allowance, design, red ranks.
CAMPAIGN = [
    "8  Forest  | 6 Man | 2 Archer",
    "9  Forest  | 3 SpearMan, 3 Man | 2 Archer",
    "10 Forest  | 4 SpearMan, 3 Man | 3 Archer",
    "11 Icy     | 2 ShieldMan, 4 SpearMan | 2 Archer, 1 Crossbow",
    "12 Icy     | 2 ShieldMan, 2 AxeMan, 3 SpearMan | 2 Crossbow, 2 Archer",
    "13 Icy     | 3 ShieldMan, 3 AxeMan, 3 SpearMan | 3 Crossbow, 2 Archer",
    "14 Island  | 3 ShieldMan, 3 Gladiator, 3 AxeMan | 3 Musketeer, 2 Crossbow",
    "15 Island  | 4 ShieldMan, 3 Pirate, 3 Gladiator | 3 Musketeer, 3 Crossbow",
    "16 Island  | 4 ShieldMan, 4 Pirate, 4 Gladiator | 4 Musketeer, 3 Crossbow",
    "18 Volcano | 1 Spartan | 4 ShieldMan, 2 Knight | 3 Musketeer",
    "18 Forest  | 4 ShieldMan/1, 4 Gladiator/1 | 3 Knight | 4 Musketeer/1, 3 Crossbow",
    "20 Forest  | 2 Camel, 5 Knight | 5 ShieldMan/1, 4 Pirate/1 | 5 Musketeer/1",
    "22 Forest  | 4 Guard/1, 4 ShieldMan/1 | 3 Knight/1 | 4 Musketeer/1 | 1 CannonMan",
    "22 Icy     | 4 Guard/1, 4 Gladiator/1 | 3 Camel/1 | 4 Crossbow/1 | 1 Ballista, 1 CatapultMan",
    "24 Icy     | 5 ShieldMan/1, 4 Guard/1 | 4 Knight/1 | 5 Musketeer/1 | 1 CannonMan/1, 1 CatapultMan",
    "24 Icy     | 4 Ninja/1, 6 Berseker/1 | 2 Chariot/1 | 4 Mage/1 | 1 CannonMan/1, 1 Ballista",
    "26 Island  | 5 Guard/1, 5 Berseker | 2 Chariot/1, 2 Knight/1 | 5 Mage/1 | 1 Ballista/1",
    "26 Island  | 5 ShieldMan/1, 5 Ninja/1 | 3 Chariot/1 | 5 Mage/1, 4 Musketeer/1 | 2 CannonMan/1",
    "28 Island  | 3 BearRider/1, 4 Guard/1 | 5 Berseker/1 | 4 AK47/1, 4 M16/1 | 1 Hwacha/1, 1 OrganGun",
    "28 Volcano | 1 Sentinel | 4 Guard/1, 2 BearRider/1 | 4 M16/1 | 1 OrganGun/1, 1 Hwacha/1",
    "30 AncientGreece | 5 Guard/2, 3 BearRider/1 | 5 Berseker/2, 2 Chariot/1 | 6 AK47/1 | 1 OrganGun/2, 1 CatapultMan",
    "30 AncientGreece | 1 WarElephant/2, 2 Giant/2, 3 Kamikaze/1 | 5 Guard/2 | 5 M16/2 | 1 TrebuchetMan/1, 1 MageTower/1",
    "32 AncientGreece | 1 WarElephant/2, 3 BearRider/2, 5 Kamikaze/1 | 5 Guard/2 | 5 AK47/2, 2 Mage/2 | 1 MageTower/2, 1 Hwacha/2",
    "32 Forest  | 3 Giant/2, 5 Berseker/2 | 4 Chariot/2 | 7 M16/2 | 2 OrganGun/2, 1 TrebuchetMan/2, 1 CannonMan/2",
    "34 Forest  | 2 WarElephant/2, 5 Guard/2 | 5 Ninja/2, 4 Kamikaze/2 | 6 AK47/2 | 1 MageTower/2, 1 CatapultMan/2, 1 TrebuchetMan/2",
    "36 Icy     | 2 Giant/2, 3 BearRider/2 | 6 Guard/2 | 6 M16/2, 4 Mage/2 | 2 Hwacha/2, 1 OrganGun/2",
    "38 Island  | 2 WarElephant/2, 2 Giant/2 | 8 Berseker/2 | 6 AK47/2 | 2 MageTower/2, 2 TrebuchetMan/2",
    "44 Volcano | 2 WarElephant/2, 4 BearRider/2 | 6 Guard/2, 4 Kamikaze/2 | 6 M16/2, 4 Mage/2 | 2 OrganGun/2, 1 TrebuchetMan/2",
    "42 AncientGreece | 3 Giant/2, 3 Chariot/2 | 8 Guard/2 | 8 AK47/2 | 2 MageTower/2, 2 Hwacha/2",
    "45 Volcano | 1 Guardian | 2 WarElephant/2, 2 Giant/2 | 7 Guard/2 | 6 M16/2 | 2 TrebuchetMan/2",
]

EPIC = [
    "30 Epic | 1 Spartan | 6 ShieldMan, 6 Gladiator | 6 Musketeer/1",
    "32 Epic | 1 Sentinel | 6 Guard/1 | 6 Crossbow/1 | 2 CannonMan/1",
    "34 Epic | 1 FireDragonNEW, 1 SamuraiNEW | 6 Berseker/1 | 6 Mage/1",
    "36 Epic | 1 Wolf | 4 Knight/2, 4 Camel/2 | 6 Musketeer/2 | 2 Ballista/2",
    "38 Epic | 1 Minigun | 6 Guard/2 | 6 AK47/2 | 2 OrganGun/2",
    "40 Epic | 1 Rhino | 3 Chariot/2, 3 BearRider/2 | 6 M16/2 | 2 CatapultMan/2",
    "42 Epic | 1 Guardian | 2 Giant/2 | 6 Ninja/2 | 6 Mage/2 | 1 MageTower/2",
    "45 Epic | 1 Sentinel, 1 Wolf | 2 WarElephant/2 | 6 Guard/2 | 6 AK47/2 | 2 Hwacha/2",
    "48 Epic | 1 Rhino, 1 SamuraiNEW | 2 Giant/2 | 6 Berseker/2, 4 Kamikaze/2 | 6 M16/2 | 2 TrebuchetMan/2",
    "50 Epic | 1 Guardian, 1 Minigun, 1 Spartan | 2 WarElephant/2 | 8 Guard/2 | 8 M16/2 | 2 MageTower/2",
]

UNLOCK_EPIC = 10
BOSS_REWARD = {10: 400, 20: 800, 30: 1500}           # campaign boss levels, by number
EPIC_FIRST = [500 + 100 * i for i in range(10)]       # first win of epic level i + 1
EPIC_AGAIN = [150 + 20 * i for i in range(10)]        # later wins


def ratio(mode, number):
    """Red value per gold of blue budget: lower as red stat levels rise."""
    if mode == "epic":
        return 0.6
    return 0.8 if number <= 10 else 0.7 if number <= 20 else 0.6


def parse(line):
    head, *ranks = [p.strip() for p in line.split("|")]
    words = head.split()
    army, design = int(words[0]), words[1]
    gold = None
    for w in words[2:]:
        if w.startswith("gold="):
            gold = int(w[5:])
    out = []
    for rank in ranks:
        groups = []
        for g in rank.split(","):
            count, troop = g.split()
            level = 0
            if "/" in troop:
                troop, level = troop.split("/")
            groups.append((int(count), troop, int(level)))
        out.append(groups)
    return army, design, gold, out


def layout(ranks, front_x=FRONT_X, sign=1):
    """Units of each rank in lines of at most LINE across z; x grows away from the front. A line
    stands half its own depth plus half the previous line's depth behind that line."""
    units = []
    x = None
    prev = 0
    for rank in ranks:
        flat = [(t, lv) for count, t, lv in rank for _ in range(count)]
        for start in range(0, len(flat), LINE):
            line = flat[start:start + LINE]
            widths = [SPACING.get(t, HUMAN)[0] for t, _ in line]
            depth = max(SPACING.get(t, HUMAN)[1] for t, _ in line)
            if x is None:
                x = front_x + depth // 2 - 1
            else:
                x += int(math.ceil((prev + depth) / 2.0)) + (RANK_GAP if start == 0 else 0)
            prev = depth
            z = -sum(widths) / 2.0
            for (t, lv), w in zip(line, widths):
                units.append({"troop": t, "x": sign * x, "z": int(math.floor(z + w / 2.0)), "level": lv})
                z += w
    return units


def build(prices):
    levels = {"campaign": [], "epic": []}
    for mode, table in (("campaign", CAMPAIGN), ("epic", EPIC)):
        for i, line in enumerate(table):
            number = i + 1
            army, design, gold, ranks = parse(line)
            red = layout(ranks)
            value = sum(prices[u["troop"]] for u in red)
            if gold is None:
                gold = int(math.ceil(value / ratio(mode, number) / 10.0) * 10)
            boss = any(u["troop"] in BOSSES for u in red)
            levels[mode].append({
                "availableGold": gold, "availableArmy": army, "design": design, "isBossLevel": boss,
                "bossReward": BOSS_REWARD.get(number, 0) if mode == "campaign" and boss else 0,
                "epic_Reward_First_Time": EPIC_FIRST[i] if mode == "epic" else 0,
                "epic_Reward": EPIC_AGAIN[i] if mode == "epic" else 0,
                "red": red,
            })
    return levels


def earnings(levels):
    """Gems a player earns by winning every campaign level once (the game-over reward table)."""
    total = 0
    for i, l in enumerate(levels["campaign"]):
        total += l["bossReward"] + 50 if l["isBossLevel"] else 2 * i + 20 + 100
    return total


def about(levels, roster):
    upgrades = sum(lv["price"] for t in roster["troops"] for lv in t["levels"] if t["category"] != "epic")
    earned = earnings(levels)
    first = sum(l["epic_Reward_First_Time"] + 50 for l in levels["epic"])
    return (
        f"{len(levels['campaign'])} campaign levels and {len(levels['epic'])} epic levels, built by "
        "scripts/levels/gen.py from its level table. Troop types join the red army by level (1 Man, Archer, "
        "SpearMan; 4 ShieldMan, AxeMan, Crossbow; 7 Gladiator, Pirate, Musketeer; 10 Knight, Camel; 13 machines "
        "and Guard; 16 Chariot, Ninja, Berseker, Mage; 19 BearRider, Hwacha, OrganGun, AK47, M16; 22 WarElephant, "
        "Giant, Kamikaze, MageTower, TrebuchetMan); red units reach stat level 1 from level 11 and 2 from level 21; "
        "levels 10, 20 and 30 hold a boss, as every epic level does. The gold budget follows the red army's value. "
        f"Winning every campaign level once pays {earned} gems (levels 10, 20 and 30 pay {BOSS_REWARD[10]}, "
        f"{BOSS_REWARD[20]} and {BOSS_REWARD[30]} gems, the others 2 x index + 20 and 100 more): "
        f"{round(100 * earned / upgrades)} % of the {upgrades} gems that raise every regular troop to its highest "
        f"stat level, or one or two bosses of the shop (3000-6000 gems each). Epic levels open after {UNLOCK_EPIC} "
        f"campaign wins; their first wins pay {first} gems in all ({EPIC_FIRST[0]} rising to {EPIC_FIRST[-1]}, and "
        f"50 more each), later wins {EPIC_AGAIN[0]}-{EPIC_AGAIN[-1]}, so the campaign and the epic levels together "
        f"pay {earned + first} gems: {round(100 * (earned + first) / upgrades)} % of the upgrades, or three to five bosses."
    )


def write(path, levels, text):
    out = ["{", f'  "about": {json.dumps(text, ensure_ascii=False)},', f'  "unlockEpicLevelsIndex": {UNLOCK_EPIC},']
    for mode in ("campaign", "epic"):
        out.append(f'  "{mode}": [')
        for i, l in enumerate(levels[mode]):
            head = {k: v for k, v in l.items() if k != "red"}
            body = json.dumps(head)[1:-1]
            reds = [json.dumps(u) for u in l["red"]]
            rows = [", ".join(reds[k:k + 4]) for k in range(0, len(reds), 4)]
            out.append("    {" + body + ',\n     "red": [\n      ' + ",\n      ".join(rows) + "]}" +
                       ("," if i + 1 < len(levels[mode]) else ""))
        out.append("  ]," if mode == "campaign" else "  ]")
    out.append("}")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "levels.json"))
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    roster = json.load(open(os.path.join(ROOT, "data", "roster.json")))
    prices = {t["troop"]: t["price"] for t in roster["troops"]}
    levels = build(prices)
    camp = levels["campaign"]
    value = [sum(prices[u["troop"]] for u in l["red"]) for l in camp]
    for i in range(len(camp) - 2):
        if value[i] > value[i + 2] or camp[i]["availableGold"] > camp[i + 2]["availableGold"]:
            sys.exit(f"campaign level {i + 1}: the red value or the gold budget falls by level {i + 3}")
    write(a.out, levels, about(levels, roster))
    for mode in ("campaign", "epic"):
        for i, l in enumerate(levels[mode]):
            value = sum(prices[u["troop"]] for u in l["red"])
            print(f"{mode} {i + 1:2d}: gold {l['availableGold']:5d} army {l['availableArmy']:2d} "
                  f"red {len(l['red']):2d} units value {value:5d}{' boss' if l['isBossLevel'] else ''}")
    if a.check:
        r = subprocess.run([os.path.join(ROOT, "build", "ragfield-sim"), "levels", "--levels", a.out],
                           capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit(r.stderr.strip() or f"ragfield-sim levels exited {r.returncode}")
        print("loads: ok")


if __name__ == "__main__":
    main()
