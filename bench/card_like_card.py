#!/usr/bin/env python3
"""Writes a past-performance card shaped like a real one, for measuring dorb-predict on the race
files dorb-import makes of it: RACES races (twelve a day) of 11 horses with 7 past races each, built from the
fields of the import tests' fixture card, some values left out as a real card leaves them.

usage: card_like_card.py CARDFILE [RACES [SEED]]
"""

import datetime
import os
import random
import sys
import tempfile

# The fixture's helpers: importing the script writes its own card, kept out of the way here.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "import"))
_here = os.getcwd()
with tempfile.TemporaryDirectory() as _scratch:
    os.chdir(_scratch)
    import make_fixture_card as fixture  # noqa: E402
    os.chdir(_here)

HORSES = 11
RACES_A_DAY = 12
PAST_RACES = 7
TRACKS = ["CD", "KEE", "SAR", "BEL", "GP", "FG", "OP"]
CONDITIONS = ["FT", "FT", "FT", "GD", "SY", "MY", "FM"]
DISTANCES = [1100, 1210, 1320, 1430, 1540, 1760, 1830, 1870, 1980]
TYPES = [("C", "Clm 25000"), ("M", "Md 30000"), ("A", "Alw 62000n1x"), ("S", "Md Sp Wt 90k"),
         ("CO", "OClm 50000"), ("N", "Stakes")]
NAMES = ["COPPER KETTLE", "LAMPLIGHTER", "RAIN BARREL", "MILLER'S BOY", "QUIET HARBOUR",
         "TIN SOLDIER", "DR. MOSS", "BLUE LEDGER", "NORTHERN GATE", "COUNT PEBBLE",
         "WHISTLE STOP", "SAFFRON SKY", "GREY ANCHOR"]


def past_race(rng, k, date):
    kind, text = rng.choice(TYPES)
    distance = rng.choice(DISTANCES)
    finish = rng.randint(1, 12)
    values = dict(track=rng.choice(TRACKS), condition=rng.choice(CONDITIONS), distance=distance,
                  surface="D", type=kind, classification=text, purse=rng.randint(20, 120) * 1000,
                  weight=rng.randint(115, 124), start=rng.randint(1, 12),
                  stretch=rng.randint(1, 12), finish=finish,
                  lengths="" if finish == 1 else "%.2f" % (rng.randint(5, 1500) / 100),
                  time="%.2f" % (distance * 0.0555 + rng.uniform(-1.5, 3.0)),
                  speed=rng.randint(55, 100), favourite=rng.randint(0, 1))
    if kind in ("C", "CO"):
        values["claiming"] = rng.choice([16000, 25000, 40000])
    # A real card leaves a call or a figure out now and then.
    for name in ("start", "stretch", "speed", "lengths"):
        if rng.random() < 0.12:
            values[name] = ""
    return fixture.past(k, date, **values)


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    races = int(sys.argv[2]) if len(sys.argv) >= 3 else 1
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) >= 4 else 1993)
    lines = []
    for n in range(races):
        # Twelve races a day, the days going back from the fixture's.
        day = datetime.date(2025, 9, 25) - datetime.timedelta(days=n // RACES_A_DAY)
        kind, text = rng.choice(TYPES)
        today = fixture.race(n % RACES_A_DAY + 1, rng.choice(DISTANCES), "D", kind, "3U", text,
                             rng.randint(20, 120) * 1000, 25000 if kind == "C" else "")
        today[2] = day.strftime("%Y%m%d")
        for post in range(1, HORSES + 1):
            date = day - datetime.timedelta(days=7)
            pasts = []
            for k in range(1, PAST_RACES + 1):
                date -= datetime.timedelta(days=rng.randint(14, 60))
                pasts.append(past_race(rng, k, date.strftime("%Y%m%d")))
            starts = rng.randint(PAST_RACES, 15)
            lines.append(fixture.horse(
                today, post, rng.choice(NAMES), *pasts, born=rng.randint(19, 22),
                sex=rng.choice("CFGHM"), weight=rng.randint(115, 124),
                f85=2025, f86=starts, f87=rng.randint(0, 3), f88=rng.randint(0, 3),
                f89=rng.randint(0, 3), f90=rng.randint(0, 300000)))
    with open(sys.argv[1], "wb") as out:
        for line in lines:
            out.write(fixture.render(line) + b"\n")


if __name__ == "__main__":
    main()
