#!/usr/bin/env python3
"""Writes fixture_card.DRF, the hand-made card file of the import tests.

Each horse is a few fields by number; every other field of its 1,435 is empty. Race 2 comes
first in the file, race 3 has CRLF line ends and its last line has no line end; one horse's
line stops after field 51. Run it again after changing a horse here.
"""

FIELDS = 1435
TEXT = {1, 5, 7, 9, 10, 11, 28, 33, 45, 49} | set(range(276, 296)) | set(range(306, 316)) \
    | set(range(326, 336)) | set(range(536, 546)) | set(range(566, 576)) \
    | set(range(606, 626)) | set(range(1086, 1096))


def race(number, distance, surface, race_type, ages, classification, purse, claiming):
    return {1: "CD", 2: "20250925", 3: number, 6: distance, 7: surface, 9: race_type,
            10: ages, 11: classification, 12: purse, 13: claiming}


def past(k, date, **values):
    """Past race k (1..10): its fields by the first field of their block."""
    blocks = {"date": 256, "track_name": 276, "track": 286, "condition": 306, "distance": 316,
              "surface": 326, "weight": 506, "classification": 536, "claiming": 546,
              "purse": 556, "start": 566, "stretch": 606, "finish": 616, "lengths": 746,
              "vendor_speed": 846, "speed": 856, "time": 1036, "type": 1086, "favourite": 1126}
    fields = {blocks["date"] + k - 1: date}
    for name, value in values.items():
        fields[blocks[name] + k - 1] = value
    return fields


def horse(today, post, name, *pasts, **fields):
    line = dict(today)
    line.update({4: post, 45: name})
    numbered = {"marker": 5, "born": 46, "sex": 49, "weight": 51}
    for key, value in fields.items():
        line[numbered[key] if key in numbered else int(key[1:])] = value
    for p in pasts:
        line.update(p)
    return line


def render(line, last=FIELDS):
    out = []
    for number in range(1, last + 1):
        value = line.get(number, "")
        if number in TEXT and value != "":
            out.append('"' + str(value).replace('"', '""') + '"')
        else:
            out.append(str(value))
    return ",".join(out).encode("latin-1")


race1 = race(1, 1320, "D", "C", "BUN", "Clm 25000", 30000, 25000)
race2 = race(2, -1100, "t", "G2", "AON", "JuvenileFut-G2", 400000, "")
race3 = race(3, 3520, "D", "XX", "CUN", 'Hurdle, "about" 2m', 50000, "")

lines1 = [
    horse(race1, 1, "SAVE US MELANIA",
          past(1, 20250901, track="CD", condition="FT", distance=1320, surface="D", type="C",
               classification="Clm25000", claiming=25000, purse=30000, weight=120, start=3,
               stretch=2, finish=1, time="70.93", vendor_speed=90, speed=85, favourite=1),
          past(2, 20250815, track_name="SARATOGA", condition="SY", distance=-1650, surface="D",
               type="G1", classification="Travers-G1", purse=5000000, weight=126, start="K",
               stretch=5, finish=4, lengths="0.05", time="121.87", vendor_speed=101,
               favourite=1),
          past(3, 20250720, track="KEE", condition="FM", distance=1640, surface="T", type="N",
               classification="BlueGrassDby", purse=200000, weight=122, start=2, stretch=2,
               finish=2, lengths="0.15", time="100.10", speed=92, favourite=0),
          past(4, 20250601, track="WO", condition="GD", distance=2734, surface="t", type="A",
               classification="Alw 80000n1x", purse=80000, weight=118, start=1, stretch=1,
               finish=2, lengths="0.25", time="150.00", speed=88, favourite=1),
          born=21, sex="R", weight=" 120 ", f28="ASMUSSEN STEVEN M", f33="VELAZQUEZ JOHN R",
          f44="2.50",
          f85=2025, f86=5, f87=2, f88=1, f89=0, f90=45000,
          f91=2024, f92=8, f93=1, f94=2, f95=2, f96=30000),
    horse(race1, 2, "MAGGY'S PALACE", marker="S", born=22, sex="F", weight=118),
    horse(race1, 3, "EL NI\u00d1O \u00c9CLAIR\x07X",
          past(1, 20241120, track="FG", condition="MY", distance=1760, surface="D", type="MO",
               classification="MdOC 40000", claiming=40000, purse=60000, weight=122, start=4,
               stretch=3, finish=2, lengths="1.37", time="98.50", speed=0, favourite=0),
          past(2, 20241001, track="CD", condition="FT", distance=1870, surface="D", type="S",
               classification="Md Sp Wt 120k", purse=120000, weight=120, start=10, stretch=8,
               finish=7, lengths="12.60", time="104.00", speed=70, favourite=1),
          born=19, sex="g", weight=1200, f28="O'NEILL DOUG", f33="GAFFALIONE TYLER",
          f44="0.405",
          f85=2024, f86=10, f87=3, f88=2, f89=1, f90=12000000,
          f91=2023, f92=4, f93=0, f94=1, f95=1, f96=9000),
    horse(race1, 21, "ALSO ELIGIBLE", born=22, sex="C", weight=122),
]

lines2 = [
    horse(race2, 1, "BABY FACE", born=23, sex="F", weight=118, f44="1000",
          f85=2025, f86=1, f87=1, f88=0, f89=0, f90=60000),
    horse(race2, 2, "SHORT LINE", born=23, sex="C", weight=120),
]

types = [("M", "Md 30000", "D"), ("CO", "OClm 50000", "D"), ("AO", "AOC 62500", "D"),
         ("R", "Str 20000", "D"), ("T", "Hcp 75000", "D"), ("G3", "KyDerby-G3", "D"),
         ("NO", "OptFut 40k", "D"), ("N", "Turf Stakes", "T"), ("G1", "DbyTurf-G1", "T"),
         ("G2", "Oaks-G2", "D")]
tester = [past(k, 20250811 - k, track="CD", condition="FT", distance=1760, surface=surface,
               type=kind, classification=text, claiming=30000 + k, purse=100000 + k,
               weight=119, start=k, stretch=k, finish=k + 1, lengths="2.00", time="96.00",
               speed=80 + k, favourite=1)
          for k, (kind, text, surface) in enumerate(types, start=1)]
lines3 = [horse(race3, 1, "TYPE TESTER", *tester, born=20, sex="H", weight=124)]

with open("fixture_card.DRF", "wb") as out:
    for line in lines2:
        out.write(render(line, 51 if line[45] == "SHORT LINE" else FIELDS) + b"\n")
    for line in lines1:
        out.write(render(line) + b"\n")
    out.write(b"\r\n".join(render(line) for line in lines3))
