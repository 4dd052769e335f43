#!/usr/bin/env bash
# Instructions per race file through dorb-predict, counted by callgrind: an average race file
# (8 entries with 4 pacelines each, about 4 KB) and a full field (20 entries with 10 pacelines
# each, about 20 KB). Each shape is run once on one file and once on eleven files of that shape;
# the difference over ten is the cost of a file, start-up and the track file left out. The run
# on one file, start-up included, is shown as well, the part of the log section's writing in a
# file's count, and the peak memory over 1 and 500 files.
#
# usage: bench/instructions.sh [DORB_PREDICT]   (default build/default/dorb-predict)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
tool=$(realpath "${1:-$here/build/default/dorb-predict}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/DORB.trk" "$work/"
cd "$work"

instructions() {  # files... -> instructions executed by the tool over them, then those in
    # writing the log sections
    valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$tool" "$@" >/dev/null 2>&1 ||
        true
    callgrind_annotate --inclusive=yes callgrind.out 2>/dev/null | awk '
        /PROGRAM TOTALS/ && !total { gsub(",", "", $1); total = $1 }
        /(put|write)_log_section\(/ && !section { gsub(",", "", $1); section = $1 }
        END { print total + 0, section + 0 }'
}

measure() {  # label, entries, pacelines
    python3 "$here/bench/race_corpus.py" "$2x$3" 11 1993 "$2" "$3"
    local files one one_log all all_log
    files=("$2x$3"/*)
    read -r one one_log < <(instructions "${files[0]}")
    read -r all all_log < <(instructions "${files[@]}")
    printf '%-28s %6d bytes  %9d instructions a file  (%d for one file, start-up included)\n' \
        "$1 ($2 x $3):" "$(stat -c %s "${files[0]}")" $(((all - one) / 10)) "$one"
    printf '%-28s %25d of them writing the log section\n' "" $(((all_log - one_log) / 10))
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
