#!/usr/bin/env bash
# dorb-backtest over race files with results, made by dorb-results --create from a generated
# season of charts (200 days of 10 races of 10 starters; a horse of the late season has ten
# past races). Shows the instructions a race file (callgrind: the whole season less one file,
# over the files between) and how many of them read and predict the file, the races a second on
# one core and with -j N (best of a few runs over the season copied COPIES times, start-up
# included), N's share of N times the one-core rate, the same share for N runs of -j 1 side by
# side, a copy each (the machine's own ceiling), and the peak memory over one copy and over
# all of them, without splits and with them; with perf, the CPU time a file of the run's own
# process at -j N, handing out the files and walking the folders.
#
# usage: bench/backtest_rate.sh [DORB_BACKTEST [JOBS [COPIES]]]   (default
# build/default/dorb-backtest, the machine's cores, 20 copies: 40,000 files)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
tool=$(realpath "${1:-$here/build/default/dorb-backtest}")
results=$(dirname "$tool")/dorb-results
jobs=${2:-$(nproc)}
copies=${3:-20}
runs=3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/DORB.trk" "$work/"
cd "$work"
python3 "$here/bench/chart_season.py" charts
mkdir season
"$results" --create --dir season charts/*.xml >/dev/null
files=$(find season -name '????????.??' | wc -l)

if command -v valgrind >/dev/null; then
    # The whole run's instructions, then those of reading the race files and of predicting
    # them (each with all it calls); the rest is the backtest's own.
    instructions() {
        valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$tool" "$@" >/dev/null 2>&1 ||
            true
        callgrind_annotate --inclusive=yes callgrind.out 2>/dev/null | awk '
            function count() { gsub(",", "", $1); return $1 + 0 }
            /PROGRAM TOTALS/ && !total { total = count() }
            /dorb::card::load_race_file\(/ && !reading { reading = count() }
            /dorb::predict::predict_race\(/ && !predicting { predicting = count() }
            END { print total, reading, predicting }'
    }
    read -r one one_reading one_predicting < <(instructions "$(find season -name '????????.??' | sort | head -1)")
    read -r all all_reading all_predicting < <(instructions season)
    per_file() { echo $((($1 - $2) / (files - 1))); }
    reading=$(per_file "$all_reading" "$one_reading")
    predicting=$(per_file "$all_predicting" "$one_predicting")
    whole=$(per_file "$all" "$one")
    printf 'dorb-backtest: %d instructions a race file (%d files with results): reading %d,\n' \
        "$whole" "$files" "$reading"
    printf '  predicting %d, the backtest'"'"'s own %d; %d to start and report a run\n' \
        "$predicting" $((whole - reading - predicting)) $((one - whole))
fi

mkdir big
for ((c = 0; c < copies; ++c)); do cp -r season "big/$c"; done
total=$((files * copies))
rate() {  # jobs -> races a second
    local best= start elapsed
    for ((run = 0; run < runs; ++run)); do
        start=$(date +%s%N)
        "$tool" -j "$1" big >/dev/null
        elapsed=$(($(date +%s%N) - start))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    echo $((total * 1000000000 / best))
}
single=$(rate 1)
printf 'dorb-backtest over %d race files: %d race files/s on one core\n' "$total" "$single"
for ((n = 2; n <= jobs; n *= 2)); do
    multiple=$(rate "$n")
    printf 'dorb-backtest -j %d: %d race files/s, %.2f of %d times one core\n' "$n" "$multiple" \
        "$(echo "$multiple / ($n * $single)" | bc -l)" "$n"
done
if [ $((jobs & (jobs - 1))) -ne 0 ]; then
    multiple=$(rate "$jobs")
    printf 'dorb-backtest -j %d: %d race files/s, %.2f of %d times one core\n' "$jobs" "$multiple" \
        "$(echo "$multiple / ($jobs * $single)" | bc -l)" "$jobs"
fi
# The machine's own ceiling for the same work: N runs of -j 1 side by side, each over a copy of
# its own, with nothing shared between them. -j N cannot do better than the machine lets N
# processes do.
side_by_side() {  # processes -> races a second
    local best= start elapsed k
    for ((run = 0; run < runs; ++run)); do
        start=$(date +%s%N)
        for ((k = 0; k < $1; ++k)); do "$tool" "big/$k" >/dev/null & done
        wait
        elapsed=$(($(date +%s%N) - start))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    echo $(($1 * files * 1000000000 / best))
}
if [ "$jobs" -le "$copies" ]; then
    apart=$(side_by_side "$jobs")
    printf '%d runs of -j 1 side by side, a copy each: %d race files/s, %.2f of %d times one core\n' \
        "$jobs" "$apart" "$(echo "$apart / ($jobs * $single)" | bc -l)" "$jobs"
fi

if command -v perf >/dev/null && perf stat -e task-clock true >/dev/null 2>&1; then
    # The run's own process: its thread that hands out the files and adds up the jobs' shares,
    # and its thread that walks the folders ahead of it. Their CPU time a file, which other load
    # on the machine does not move much, from samples of every task's CPU time; the run's
    # process is the one sampled first, before it starts its jobs.
    perf record -q -e task-clock -o perf.data "$tool" -j "$jobs" big >/dev/null 2>&1
    read -r handing walking < <(perf script -i perf.data -F pid,tid,period 2>/dev/null | awk '
        { split($1, ids, "/"); if (!run) run = ids[1] }
        ids[1] == run && ids[2] == run { handing += $2 }
        ids[1] == run && ids[2] != run { walking += $2 }
        END { print handing, walking }')
    printf 'dorb-backtest -j %d: the run'"'"'s own process %.2f us of CPU a file handing out,\n' \
        "$jobs" "$(echo "$handing / 1000 / $total" | bc -l)"
    printf '  %.2f walking the folders\n' "$(echo "$walking / 1000 / $total" | bc -l)"
fi

peak() {  # paths -> the peak resident memory in KB
    /usr/bin/time -f '%M' "$tool" "$@" 2>&1 >/dev/null | tail -1
}
if [ -x /usr/bin/time ]; then
    printf 'dorb-backtest peak memory: %d KB over %d files, %d KB over %d\n' \
        "$(peak big/0)" "$files" "$(peak big)" "$total"
    # The margin split's bands are drawn once every race is in.
    splits=(--by margin --by track --by jockey)
    printf '  with %s: %d KB over %d files, %d KB over %d\n' "${splits[*]}" \
        "$(peak "${splits[@]}" big/0)" "$files" "$(peak "${splits[@]}" big)" "$total"
fi
