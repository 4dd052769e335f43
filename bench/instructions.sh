#!/usr/bin/env bash
# Instructions per race file through dorb-predict, counted by callgrind, on the kinds of file
# users run: generated files with the usual share of values not given (the corpus of the
# differential test: 1 to 20 entries, a few damaged), a full field (20 entries with 10 pacelines
# each, some values not given), files imported from a card like a real one (11 horses with 7
# past races), and the average file of 8 entries with 4 pacelines, every value given. Each kind
# is run once on its first file and once on all of its files; the difference over the rest is the
# cost of a file, start-up and the track file left out. The run on one file, start-up included,
# is shown as well, the part of the log section's writing in a file's count, the system calls a
# file (when strace is there) and the peak memory over 1 and 500 files.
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

measure() {  # label, folder of the kind's files
    local files one one_log all all_log rest bytes
    files=("$2"/*)
    rest=$((${#files[@]} - 1))
    bytes=$(($(cat "${files[@]}" | wc -c) / ${#files[@]}))
    read -r one one_log < <(instructions "${files[0]}")
    read -r all all_log < <(instructions "${files[@]}")
    printf '%-36s %6d bytes  %9d instructions a file  (%d for one file, start-up included)\n' \
        "$1:" "$bytes" $(((all - one) / rest)) "$one"
    printf '%-36s %25d of them writing the log section\n' "" $(((all_log - one_log) / rest))
}

system_calls() {  # files... -> the tool's system calls over them
    strace -f -c -o strace.out "$tool" "$@" >/dev/null 2>&1 || true
    awk '/total$/ { print $4 }' strace.out
}

# System calls a file: those of a run over the kind's files less those of a run over its first.
calls_a_file() {  # label, folder of the kind's files
    local files
    files=("$2"/*)
    printf '%-36s %.2f system calls a file\n' "$1:" "$(echo "($(system_calls "${files[@]}") - \
        $(system_calls "${files[0]}")) / (${#files[@]} - 1)" | bc -l)"
}

peak_memory() {  # files... -> the tool's largest resident size in KB
    /usr/bin/time -f %M "$tool" "$@" 2>&1 >/dev/null | tail -1
}

python3 "$here/bench/race_corpus.py" corpus 201 1993
measure "with values not given (corpus)" corpus
python3 "$here/bench/race_corpus.py" full 11 1993 20 10 0.15
measure "full field (20 x 10, not given)" full
python3 "$here/bench/card_like_card.py" card.DRF 11
mkdir card && "$(dirname "$tool")/dorb-import" --out card card.DRF >/dev/null 2>&1
measure "imported from a card (11 x 7)" card
python3 "$here/bench/race_corpus.py" average 11 1993 8 4
measure "average, every value given (8 x 4)" average
if command -v strace >/dev/null; then
    calls_a_file "with values not given (corpus)" corpus
    calls_a_file "full field (20 x 10, not given)" full
    calls_a_file "imported from a card (11 x 7)" card
fi
# Memory stays flat however many files a run takes.
python3 "$here/bench/race_corpus.py" many 500 1993
printf 'peak memory: %d KB over one file, %d KB over 500 files\n' \
    "$(peak_memory many/race_00001.01)" "$(peak_memory many/*)"
