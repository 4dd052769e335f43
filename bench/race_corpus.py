#!/usr/bin/env python3
"""Writes random but valid race files for comparing two builds of dorb-predict.

usage: race_corpus.py DIRECTORY COUNT [SEED [ENTRIES PACELINES [MISSING]]]

Every file is named race_NNNNN.01 and is reproducible from the seed. Fields run from 1 to 20
entries with 0 to 10 pacelines each; every class, every standard distance and values not given
(-1) turn up, as do odd post-position orders, results and a few damaged files. Given ENTRIES and
PACELINES, every file has that field with that many pacelines each and no damage (the fixed
sizes the instruction counts are measured on), every value given unless MISSING gives the share
of values not given (0.15 is the corpus's average).
"""

import os
import random
import sys

TRACKS = ["AQU", "BEL", "SAR", "CD ", "GP ", "SA ", "HOL", "KEE", "XYZ", "   "]
DISTANCES = [660, 770, 880, 990, 1100, 1210, 1320, 1430, 1540, 1650, 1760,
             1800, 1830, 1870, 1980, 2090, 2200, 2310, 2420, 2530, 2640]
CLASSES = list(range(1, 11))
PRICES = [1000, 2500, 4000, 5000, 7500, 10000, 12500, 20000, 25000, 35000, 50000, 100000, 250000]
NAMES = ["Copper Kettle", "Lamplighter", "Rain Barrel", "Miller's Boy", "Quiet Harbour",
         "Tin Soldier", "Dr. Moss", "Blue Ledger", "Northern Gate", "Count Pebble", "Whistle Stop",
         "Saffron Sky", "Grey Anchor", "Sudden Thaw", "Buttonhook", "Dame Lantern", "Old Ferry",
         "Forecast", "Penny Royal", "O'Malley's Gold", "A Very Long Horse Name Cut"]


def maybe(rng, value, missing_share):
    return -1 if rng.random() < missing_share else value


def hundredths(value):
    return "%.2f" % (value / 100.0)


def standard_time(distance):
    # About eleven and a half seconds a furlong, in hundredths.
    return int(distance * 5.6)


def year_record(rng, missing):
    starts = rng.randint(0, 15)
    wins = rng.randint(0, starts)
    places = rng.randint(0, starts - wins)
    shows = rng.randint(0, starts - wins - places)
    earnings = rng.randint(0, 400000) if starts else 0
    values = [starts, wins, places, shows, earnings]
    if rng.random() < missing:
        values[rng.randrange(5)] = -1
    if rng.random() < missing / 3:
        values = [-1] * 5
    return values


def paceline(rng, today, missing):
    distance = rng.choice(DISTANCES) if rng.random() > 0.05 else rng.randint(500, 3000)
    race_class = rng.choice(CLASSES) if rng.random() > 0.03 else rng.choice([0, 11, 99])
    finish = rng.randint(1, 14)
    lengths = 0 if finish == 1 else rng.choice([6, 15, 20, 25, 50, 75, 100, 150, 250, 500,
                                                 1000, 2500, rng.randint(0, 9999)])
    date = today - rng.randint(1, 500) if today > 0 else rng.randint(30000, 36000)
    values = [
        maybe(rng, date, missing),
        rng.choice(TRACKS),
        maybe(rng, distance, missing),
        maybe(rng, rng.choice([0, 1]), missing),
        maybe(rng, race_class, missing),
        maybe(rng, rng.choice(PRICES), missing * 2),
        maybe(rng, rng.randint(108, 126), missing),
        maybe(rng, rng.randint(1, 14), missing * 2),
        maybe(rng, rng.randint(1, 14), missing * 2),
        maybe(rng, finish, missing),
        maybe(rng, lengths, missing),
        maybe(rng, standard_time(distance) + rng.randint(-300, 600), missing),
        maybe(rng, rng.randint(60, 110), missing),
    ]
    numbers = "".join("%6d" % v for v in values[2:])
    return "%10d  %-3s%s" % (values[0], values[1], numbers)


def race(rng, size=None, missing=0.0):
    if size is None:
        missing = rng.choice([0.0, 0.0, 0.05, 0.2, 0.5])
    entries = rng.randint(1, 20) if size is None else size[0]
    today = maybe(rng, rng.randint(33000, 36000), missing / 2)
    header = "%-3s%12d%12d%12d%12d%12d%12d" % (
        rng.choice(TRACKS), today, rng.randint(1, 12),
        maybe(rng, rng.choice(DISTANCES), missing / 2),
        maybe(rng, rng.choice(CLASSES), missing / 4),
        maybe(rng, rng.choice(PRICES), missing), entries)
    posts = rng.sample(range(1, 21), entries)
    if rng.random() < 0.5:
        posts.sort()
    lines = [header]
    for post in posts:
        pacelines = rng.randint(0, 10) if rng.random() > 0.05 else -1
        if size is not None:
            pacelines = size[1]
        this_year = year_record(rng, missing)
        last_year = year_record(rng, missing)
        values = [maybe(rng, rng.randint(108, 126), missing),
                  maybe(rng, rng.randint(1, 5), missing),
                  maybe(rng, rng.randint(2, 9), missing)]
        for i in range(5):
            values += [this_year[i], last_year[i]]
        values += [maybe(rng, rng.randint(0, 3), missing), pacelines]
        name = rng.choice(NAMES)[:18]
        lines.append("%3d  %-18s  %s" % (post, name, "".join("%7d" % v for v in values)))
        for _ in range(max(pacelines, 0)):
            lines.append(paceline(rng, today, missing))
        finish = rng.randint(1, entries) if rng.random() < 0.3 else -1
        amounts = [rng.randint(210, 9000) if finish in (1, 2, 3) and rng.random() < 0.8 else -100
                   for _ in range(3)]
        lines.append("%8d%s" % (finish, "".join("%8s" % hundredths(a) for a in amounts)))
    lines.append("".join("%10s" % hundredths(rng.choice([-100, 0, rng.randint(1, 99999)]))
                         for _ in range(3)))
    text = "\n".join(lines) + "\n"
    damage = rng.random() if size is None else 1.0
    if damage < 0.02:
        text = text[: rng.randrange(len(text))]
    elif damage < 0.04:
        at = rng.randrange(len(text))
        text = text[:at] + rng.choice("x-9 \n") + text[at + 1:]
    return text


def main():
    if len(sys.argv) not in (3, 4, 6, 7):
        sys.exit(__doc__)
    directory, count = sys.argv[1], int(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) >= 4 else 1993
    size = (int(sys.argv[4]), int(sys.argv[5])) if len(sys.argv) >= 6 else None
    missing = float(sys.argv[6]) if len(sys.argv) == 7 else 0.0
    os.makedirs(directory, exist_ok=True)
    for n in range(1, count + 1):
        rng = random.Random(seed * 1000003 + n)
        with open(os.path.join(directory, "race_%05d.01" % n), "w", encoding="latin-1") as f:
            f.write(race(rng, size, missing))


if __name__ == "__main__":
    main()
