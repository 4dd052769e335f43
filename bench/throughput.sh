#!/usr/bin/env bash
# Race files a second through dorb-predict (one process, one thread) over a folder: average race
# files (8 entries with 4 pacelines each) generated into a scratch folder, the tool run over all
# of them several times, the best wall time counted (start-up included).
#
# usage: bench/throughput.sh [DORB_PREDICT [FILES [RUNS]]]   (default build/default/dorb-predict,
# 2000 files, 15 runs)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
tool=$(realpath "${1:-$here/build/default/dorb-predict}")
files=${2:-2000}
runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/DORB.trk" "$work/"
cd "$work"
python3 "$here/bench/race_corpus.py" races "$files" 1993 8 4

best=
for ((run = 0; run < runs; ++run)); do
    start=$(date +%s%N)
    "$tool" races/* >/dev/null
    elapsed=$(($(date +%s%N) - start))
    if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
done
printf 'dorb-predict over %d average race files: %d files/s (best of %d runs, %.2f ms)\n' \
    "$files" $((files * 1000000000 / best)) "$runs" "$(echo "$best / 1000000" | bc -l)"
