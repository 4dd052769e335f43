#!/usr/bin/env bash
# Instructions per byte of card through dorb-import, side by side with a plain Python csv.reader
# pass over the same card, both counted by callgrind in the same run. Two generated cards: a
# day's (10 races of 11 horses with 7 past races each) and a bigger one (40 races of 12 horses
# with 10). Each is counted whole, start-up included; the difference between the two over the
# difference of their sizes is the cost of a byte with start-up left out. Python's count holds
# its interpreter's work: that is the point of the comparison.
#
# usage: bench/import_ratio.sh [DORB_IMPORT]   (default build/default/dorb-import)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
tool=$(realpath "${1:-$here/build/default/dorb-import}")
# The interpreter itself, not a wrapper script in front of it.
python=$(python3 -c 'import sys; print(sys.executable)')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/DORB.trk" "$work/"
cd "$work"

instructions() {  # command... -> instructions it executed
    valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$@" >/dev/null 2>&1 || true
    callgrind_annotate callgrind.out 2>/dev/null |
        awk '/PROGRAM TOTALS/ && !total { gsub(",", "", $1); total = $1 } END { print total + 0 }'
}

import_card() {  # card -> dorb-import's instructions, writing every race file afresh
    rm -rf races && mkdir races
    instructions "$tool" --out races "$1"
}

csv_pass() {  # card -> the csv.reader pass's instructions
    instructions "$python" -c 'import csv, sys
for row in csv.reader(open(sys.argv[1], encoding="latin-1", newline="")): pass' "$1"
}

python3 "$here/bench/card_like.py" day.DRF 10 11 7
python3 "$here/bench/card_like.py" big.DRF 40 12 10
declare -A bytes ours theirs
for card in day big; do
    bytes[$card]=$(stat -c %s $card.DRF)
    ours[$card]=$(import_card $card.DRF)
    theirs[$card]=$(csv_pass $card.DRF)
done

row() {  # label, bytes, dorb-import's instructions, csv.reader's
    awk -v label="$1" -v n="$2" -v a="$3" -v b="$4" 'BEGIN {
        printf "%-34s %8d bytes  dorb-import %6.2f Ir/byte  csv.reader %7.2f Ir/byte  %5.1fx\n",
            label, n, a / n, b / n, b / a }'
}
row "day card (10 races x 11 x 7):" "${bytes[day]}" "${ours[day]}" "${theirs[day]}"
row "bigger card (40 races x 12 x 10):" "${bytes[big]}" "${ours[big]}" "${theirs[big]}"
row "a byte more, start-up left out:" $((bytes[big] - bytes[day])) \
    $((ours[big] - ours[day])) $((theirs[big] - theirs[day]))
