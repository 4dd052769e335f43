#!/usr/bin/env bash
# Race files a second through dorb-predict (one process, one thread) over a folder, side by side
# with the floor of reading the same files: a Python one-liner that reads each file and splits its
# lines into fields. The kinds of file are those of bench/instructions.sh: generated ones with the
# usual share of values not given, full fields (20 x 10) with some not given, and files imported
# from a card like a real one (11 horses with 7 past races). Each is run several times and the
# best wall time counted (dorb-predict's start-up included, the interpreter's left out).
#
# usage: bench/throughput.sh [DORB_PREDICT [FILES [RUNS]]]   (default build/default/dorb-predict,
# 2000 files of each kind, 15 runs)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
tool=$(realpath "${1:-$here/build/default/dorb-predict}")
files=${2:-2000}
runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/DORB.trk" "$work/"
cd "$work"

# The floor: seconds for the best of the runs, timed within the interpreter.
floor='import sys, time
files, runs, best = sys.argv[2:], int(sys.argv[1]), None
for _ in range(runs):
    start = time.perf_counter()
    [line.split() for name in files for line in open(name, "rb")]
    elapsed = time.perf_counter() - start
    best = elapsed if best is None or elapsed < best else best
print(int(best * 1e9))'

measure() {  # label, folder of the kind's files
    local best='' start elapsed floor_best count
    count=$(find "$2" -type f | wc -l)
    for ((run = 0; run < runs; ++run)); do
        start=$(date +%s%N)
        "$tool" "$2"/* >/dev/null 2>&1 || true
        elapsed=$(($(date +%s%N) - start))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    floor_best=$(python3 -c "$floor" "$runs" "$2"/*)
    printf '%-34s dorb-predict %7d files/s, reading them in Python %7d files/s: %.1f x\n' \
        "$1 ($count files):" $((count * 1000000000 / best)) $((count * 1000000000 / floor_best)) \
        "$(echo "$floor_best / $best" | bc -l)"
}

python3 "$here/bench/race_corpus.py" corpus "$files" 1993
measure "with values not given (corpus)" corpus
python3 "$here/bench/race_corpus.py" full "$files" 1993 20 10 0.15
measure "full field (20 x 10, not given)" full
python3 "$here/bench/card_like_card.py" card.DRF "$files"
mkdir card && "$(dirname "$tool")/dorb-import" --out card card.DRF >/dev/null 2>&1
measure "imported from a card (11 x 7)" card
