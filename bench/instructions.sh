#!/usr/bin/env bash
# Instructions per race file through dorb-predict, counted by callgrind: an average race file
# (8 entries with 4 pacelines each, about 4 KB) and a full field (20 entries with 10 pacelines
# each, about 20 KB). Each shape is run once on one file and once on eleven files of that shape;
# the difference over ten is the cost of a file, start-up and the track file left out. The run
# on one file, start-up included, is shown as well, and the peak memory over 1 and 500 files.
#
# usage: bench/instructions.sh [DORB_PREDICT]   (default build/default/dorb-predict)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
tool=$(realpath "${1:-$here/build/default/dorb-predict}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/DORB.trk" "$work/"
cd "$work"

instructions() {  # files... -> instructions executed by the tool over them
    valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$tool" "$@" >/dev/null 2>&1 ||
        true
    callgrind_annotate callgrind.out 2>/dev/null |
        awk '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); print $1; done = 1 }'
}

measure() {  # label, entries, pacelines
    python3 "$here/bench/race_corpus.py" "$2x$3" 11 1993 "$2" "$3"
    local files one all
    files=("$2x$3"/*)
    one=$(instructions "${files[0]}")
    all=$(instructions "${files[@]}")
    printf '%-28s %6d bytes  %9d instructions a file  (%d for one file, start-up included)\n' \
        "$1 ($2 x $3):" "$(stat -c %s "${files[0]}")" $(((all - one) / 10)) "$one"
}

peak_memory() {  # files... -> the tool's largest resident size in KB
    /usr/bin/time -f %M "$tool" "$@" 2>&1 >/dev/null | tail -1
}

measure "average race file" 8 4
measure "full field" 20 10
# Memory stays flat however many files a run takes.
python3 "$here/bench/race_corpus.py" many 500 1993
printf 'peak memory: %d KB over one file, %d KB over 500 files\n' \
    "$(peak_memory many/race_00001.01)" "$(peak_memory many/*)"
