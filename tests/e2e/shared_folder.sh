#!/usr/bin/env bash
# The batch programs that write race files share the working folder with the real program
# (tmux): while dorb has a race open on its field screen, dorb-results and dorb-import wait a
# moment, then stop with status 1 and write nothing; once dorb has saved the race and left, they
# run, and the results reach the file dorb saved. A folder that is not there is bad usage. A
# batch program ended by a signal takes its temporaries with it, and one killed outright leaves
# them to the next run, which clears them.
#
# Usage: shared_folder.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-shared "$1" "$2"

card="$source_dir/tests/import/fixture_card.DRF"
chart="$source_dir/tests/results/cd20230502tch.xml"
results_of() { "$tools/dorb-results" "$chart" >results.out 2>results.err; }
import_card() { "$tools/dorb-import" "$@" "$card" >import.out 2>import.err; }
temporaries() { find . -name '*~' | sort; }

# Churchill Downs, May 2 2023, race 1: six horses, their results not known.
cp "$source_dir/tests/results/CD_08522.01" .
grep -q -- '-1.00' CD_08522.01 || fail "the race file should start without results"

# --- refused while dorb runs here --------------------------------------------------------------
start_program CD_08522.01
enter_until "P Predict" 40 "the loaded race never reached its field screen"
cp CD_08522.01 ../before.$$
trap 'rm -f ../before.$$; remove_work_folder' EXIT
files_before=$(ls -A)

status=0
results_of || status=$?
[ $status -eq 1 ] || fail "dorb-results beside dorb: status $status"
grep -qxF "dorb-results: the current folder is in use by another DORB program (dorb, dorb-import or dorb-results); nothing was written" results.err ||
    fail "dorb-results beside dorb said: $(cat results.err)"
[ ! -s results.out ] || fail "dorb-results beside dorb reported races: $(cat results.out)"
status=0
import_card --force --out . || status=$?
[ $status -eq 1 ] || fail "dorb-import beside dorb: status $status"
grep -qF "in use by another DORB program" import.err || fail "dorb-import beside dorb said: $(cat import.err)"
cmp -s CD_08522.01 ../before.$$ || fail "the race file changed while dorb had it open"
[ "$(ls -A | grep -vxE 'results\.(out|err)|import\.(out|err)')" = "$files_before" ] ||
    fail "files appeared beside dorb: $(ls -A)"

# dorb predicts the race, saving it, and leaves.
keys p
expect "Predicted Order of Finish"
press Enter
expect "Enter Next Race Number..."
press Escape
expect "Do you wish to exit program"
keys y
expect "EXIT STATUS 0"

# --- allowed once it has gone ------------------------------------------------------------------
results_of || fail "dorb-results after dorb: $(cat results.err)"
grep -qF "CD_08522.01: 5 of 6 horses matched" results.out || fail "dorb-results after dorb: $(cat results.out)"
[ "$(grep -cE '^ +[0-9]+ +[0-9]+\.[0-9]{2} ' CD_08522.01)" -ge 3 ] ||
    fail "the finishes did not reach the race file dorb saved"
import_card || fail "dorb-import after dorb: $(cat import.err)"
[ -f CD_09399.01 ] || fail "dorb-import after dorb wrote no race file"

# --- a folder that is not there ----------------------------------------------------------------
status=0
"$tools/dorb-results" --dir nosuch "$chart" 2>results.err || status=$?
[ $status -eq 2 ] || fail "dorb-results --dir nosuch: status $status"
grep -qxF "dorb-results: nosuch: not a folder" results.err || fail "dorb-results --dir nosuch said: $(cat results.err)"

# --- temporaries after a signal ------------------------------------------------------------------
# strace delivers the signal as the first file is synced, when every temporary is in the folder.
if strace -o /dev/null true 2>/dev/null; then
    signalled() {
        local signal=$1
        shift
        strace -f -qq -o /dev/null -e trace=fsync -e "inject=fsync:signal=$signal:when=1" "$@" \
            >/dev/null 2>&1
    }
    cp CD_09399.01 ../before.$$
    status=0
    signalled TERM "$tools/dorb-import" --force "$card" || status=$?
    [ $status -eq 143 ] || fail "dorb-import under SIGTERM: status $status"
    [ -z "$(temporaries)" ] || fail "dorb-import left temporaries after SIGTERM: $(temporaries)"
    cmp -s CD_09399.01 ../before.$$ || fail "a race file changed under SIGTERM"
    cp CD_08522.01 ../before.$$
    status=0
    signalled INT "$tools/dorb-results" "$chart" || status=$?
    [ $status -eq 130 ] || fail "dorb-results under SIGINT: status $status"
    [ -z "$(temporaries)" ] || fail "dorb-results left temporaries after SIGINT: $(temporaries)"
    cmp -s CD_08522.01 ../before.$$ || fail "a race file changed under SIGINT"

    # Killed outright: the next run clears what was left.
    status=0
    signalled KILL "$tools/dorb-import" --force "$card" || status=$?
    [ $status -eq 137 ] || fail "dorb-import under SIGKILL: status $status"
    [ -n "$(temporaries)" ] || fail "dorb-import under SIGKILL left nothing to clear"
    results_of || fail "dorb-results after the kill: $(cat results.err)"
    [ -z "$(temporaries)" ] || fail "the next run left the temporaries of the killed one: $(temporaries)"
else
    echo "strace cannot trace here: the signal cases are left out"
fi
echo "PASS"
