#!/usr/bin/env bash
# Compares two builds of dorb-predict on a corpus of race files: standard output, standard error
# and exit status, file by file and once over the whole corpus in one run (so that one race can
# not leave anything behind for the next). The date in each title record is masked.
#
# usage: bench/differential.sh OLD_DORB_PREDICT NEW_DORB_PREDICT [CORPUS_DIR [COUNT [SEED]]]
# The corpus (default build/corpus, 3000 files, seed 1993) is generated when the folder is
# missing; the fuzz seeds of the race file reader are compared as well.
set -euo pipefail

old=$(realpath "$1")
new=$(realpath "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
corpus=${3:-$here/build/corpus}
count=${4:-3000}
seed=${5:-1993}

[ -d "$corpus" ] || python3 "$here/bench/race_corpus.py" "$corpus" "$count" "$seed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/DORB.trk" "$work/"
cp "$corpus"/* "$here"/fuzz/seeds/race_file/* "$work/"
cd "$work"

mask() { sed -E 's/^( DORB.{65}).{9}$/\1<date>/'; }

run() {  # name, binary, files... -> name.txt: the status, then stdout, then stderr
    local status=0
    "$2" "${@:3}" >"$1.out" 2>"$1.err" || status=$?
    { echo "status $status"; mask <"$1.out"; cat "$1.err"; } >"$1.txt"
}

same() {  # files...
    run old "$old" "$@"
    run new "$new" "$@"
    cmp -s old.txt new.txt
}

differ=0
files=$(ls | grep -v -e '^DORB.trk$' | sort)
for f in $files; do
    if ! same "$f"; then
        echo "differs: $f"
        differ=$((differ + 1))
    fi
done
# shellcheck disable=SC2086
if ! same $files; then
    echo "differs: the whole corpus in one run"
    differ=$((differ + 1))
fi
echo "$(echo "$files" | wc -l) files compared, $differ differences"
[ "$differ" -eq 0 ]
