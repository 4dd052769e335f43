#!/usr/bin/env python3
"""Writes a past-performance card file shaped like a vendor's: every line full of values.

usage: card_like.py FILE [RACES [HORSES [PASTS [SEED]]]]   (default 10 races of 11 horses with 7
past races each, seed 1993)

The fields the importer reads hold the values a card holds (dates, calls with trouble letters,
about distances, lengths, times, every race type); every other field of a given past race and of
the horse holds what a card's fields hold there: a number, a quoted text with now and then a
comma, or nothing. Past races beyond PASTS are empty, as are a few fields of each line.
"""

import random
import sys

FIELDS = 1435
# Field numbers of today's race and of the horse.
TODAY = {"track": 1, "date": 2, "race": 3, "post": 4, "marker": 5, "distance": 6, "surface": 7,
         "type": 9, "ages": 10, "classification": 11, "purse": 12, "claiming": 13, "name": 45,
         "born": 46, "sex": 49, "weight": 51}
# First fields of the blocks of ten past races.
PAST = {"date": 256, "track_name": 276, "track": 286, "condition": 306, "distance": 316,
        "surface": 326, "weight": 506, "classification": 536, "claiming": 546, "purse": 556,
        "start": 566, "stretch": 606, "finish": 616, "lengths": 746, "vendor_speed": 846,
        "speed": 856, "time": 1036, "type": 1086, "favourite": 1126}
FIRST_BLOCK = 256
LAST_BLOCK = 1135  # past this, the fields are the horse's again

TRACKS = ["CD", "SAR", "KEE", "GP", "AQU", "BEL", "SA", "DMR", "FG", "OP", "WO", "PRX"]
TYPES = [("S", "Md Sp Wt 120k"), ("M", "Md 30000"), ("MO", "MdOC 40000"), ("C", "Clm 25000"),
         ("CO", "OClm 50000n1x"), ("A", "Alw 80000n1x"), ("AO", "AOC 62500"),
         ("R", "Str 20000"), ("T", "Hcp 75000"), ("N", "Turf Stakes"), ("G1", "KyDerby-G1"),
         ("G2", "JuvenileFut-G2"), ("G3", "Oaks-G3"), ("NO", "OptClmStk 40k")]
CONDITIONS = ["FT", "FT", "FT", "FM", "GD", "SY", "MY", "YL", "SF", "WF"]
DISTANCES = [1100, 1210, 1320, 1430, 1540, 1650, 1760, 1830, 1870, -1650, 1980, 2200, -1100]
WORDS = ["Bold", "Ruler", "Star", "Gold", "Rush", "Quiet", "Harbour", "Lady", "Miss", "Song",
         "Dancer", "Tapit", "Storm", "Cat", "Smith J", "Ortiz I Jr", "Pletcher Todd A",
         "Brisnet", "vied inside, weakened", "3 wide, no rally", "bumped start", "Bay"]
SEXES = "CFGHMRcfg"


def text(rng):
    words = rng.sample(WORDS, rng.randint(1, 3))
    return " ".join(words) if rng.random() > 0.08 else ", ".join(words)


def filler(rng):
    """What an unread field of a card holds."""
    roll = rng.random()
    if roll < 0.22:
        return ""
    if roll < 0.62:
        return str(rng.randint(0, 120))
    if roll < 0.78:
        return str(rng.randint(1000, 999999))
    if roll < 0.88:
        return "%.2f" % rng.uniform(0, 130)
    return text(rng)


def past_race(rng, k, year):
    kind, classification = rng.choice(TYPES)
    finish = rng.choice([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "Q", ""])
    return {
        "date": "%d%02d%02d" % (year - (k > 4), 12 - k, rng.randint(1, 28)),
        "track_name": rng.choice(TRACKS), "track": rng.choice(TRACKS + [""]),
        "condition": rng.choice(CONDITIONS), "distance": rng.choice(DISTANCES),
        "surface": rng.choice("DDDTtd"), "weight": rng.randint(114, 126),
        "classification": classification, "claiming": rng.choice([0, 25000, 50000]),
        "purse": rng.choice([30000, 50000, 80000, 120000, 400000] * 10 + [1000000]),
        "start": rng.choice([1, 2, 3, 5, 8, 11, "K"]), "stretch": rng.randint(1, 14),
        "finish": finish, "lengths": "" if finish == 1 else "%.2f" % rng.uniform(0, 30),
        "vendor_speed": rng.randint(40, 110), "speed": rng.choice([0, 71, 85, 92, 101]),
        "time": "%.2f" % rng.uniform(57, 125), "type": kind, "favourite": rng.choice([0, 0, 1]),
    }


def card_line(rng, race, post, pasts):
    kind, classification = race["type"]
    values = {TODAY["track"]: race["track"], TODAY["date"]: race["date"],
              TODAY["race"]: race["number"], TODAY["post"]: post,
              TODAY["marker"]: "S" if rng.random() < 0.05 else rng.choice(["", "", "A"]),
              TODAY["distance"]: race["distance"], TODAY["surface"]: race["surface"],
              TODAY["type"]: kind, TODAY["ages"]: race["ages"],
              TODAY["classification"]: classification, TODAY["purse"]: race["purse"],
              TODAY["claiming"]: 25000,
              TODAY["name"]: "%s %s" % (rng.choice(WORDS).upper(), rng.choice(WORDS).upper()),
              TODAY["born"]: rng.randint(18, 23), TODAY["sex"]: rng.choice(SEXES),
              TODAY["weight"]: rng.randint(114, 126)}
    year = int(race["date"][:4])
    for first, y in ((85, year), (91, year - 1)):
        values[first] = y
        for n in range(1, 5):
            values[first + n] = rng.randint(0, 12)
        values[first + 5] = rng.randint(0, 900000)
    for k in range(1, pasts + 1):
        for name, value in past_race(rng, k, year).items():
            values[PAST[name] + k - 1] = value
    fields = []
    for number in range(1, FIELDS + 1):
        in_block = FIRST_BLOCK <= number <= LAST_BLOCK
        if number in values:
            value = values[number]
        elif in_block and (number - FIRST_BLOCK) % 10 >= pasts:
            value = ""
        else:
            value = filler(rng)
        if isinstance(value, str) and value and not value.lstrip("-").replace(".", "").isdigit():
            value = '"' + value.replace('"', '""') + '"'
        fields.append(str(value))
    return ",".join(fields)


def main():
    path = sys.argv[1]
    given = [int(a) for a in sys.argv[2:]]
    races, horses, pasts, seed = given + [10, 11, 7, 1993][len(given):]
    rng = random.Random(seed)
    lines = []
    for number in range(1, races + 1):
        race = {"track": "CD", "date": "20250503", "number": number,
                "distance": rng.choice(DISTANCES), "surface": rng.choice("DDT"),
                "type": rng.choice(TYPES), "ages": rng.choice(["BON", "BUN", "CUF", "HUN"]),
                "purse": rng.choice([30000, 62000, 80000, 120000, 400000] * 4 + [3000000])}
        for post in range(1, horses + 1):
            lines.append(card_line(rng, race, post, pasts))
    with open(path, "wb") as out:
        out.write("\r\n".join(lines).encode("latin-1") + b"\r\n")


if __name__ == "__main__":
    main()
