#!/usr/bin/env python3
"""Writes the benchmark battles: N a side of eleven foot troops, melee and ranged, packed 1.5 m
apart in a block whose front row stands at x = -10 (blue) and x = +10 (red), red mirroring blue.
Troop types cycle along each row, so every row holds the whole mix.

    bench/battles/make_battles.py      # rewrites mixed-100.json (timedemo), -500, -1000 and -2500
"""
import math
import os

TROOPS = ["Man", "AxeMan", "SpearMan", "ShieldMan", "Gladiator", "Archer", "Crossbow", "Musketeer",
          "Pirate", "Ninja", "Berseker"]
SPACING = 1.5
FRONT = 10.0
SEED = 7
MAX_COLUMNS = 66


def side(count, sign):
    # Twice as wide as deep, within the field's |z| < 50.
    columns = min(math.ceil(math.sqrt(count * 2)), MAX_COLUMNS)
    units = []
    for i in range(count):
        row, column = divmod(i, columns)
        x = sign * (FRONT + row * SPACING)
        z = (column - (columns - 1) / 2) * SPACING
        units.append('  {"troop": "%s", "x": %g, "z": %g, "level": 0}' % (TROOPS[i % len(TROOPS)], x, z))
    return ",\n".join(units)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for count in (100, 500, 1000, 2500):
        with open(os.path.join(here, "mixed-%d.json" % count), "w") as f:
            f.write('{"seed": %d,\n "blue": [\n%s\n ],\n "red": [\n%s\n ]}\n' % (SEED, side(count, -1), side(count, 1)))


if __name__ == "__main__":
    main()
