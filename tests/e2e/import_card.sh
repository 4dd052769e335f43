#!/usr/bin/env bash
# Imports the hand-made fixture card into a working folder, chooses its first race in the real
# program (tmux): the race comes up filled in from the imported file, with the message that it
# was loaded; predicting it saves the race file over the imported one, and dorb-predict on that
# file agrees with the log.
#
# Usage: import_card.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")

dorb=$(realpath "$1")
source_dir=$(realpath "$2")
tools=$(dirname "$dorb")

work=$(mktemp -d)
socket="dorb-e2e-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    if [ -n "${DORB_E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

cp "$source_dir/data/DORB.trk" "$source_dir/data/DORB.hlp" "$work/"
cd "$work"

session=e2e-import
source "$here/tmux_session.bash"

ok() { expect "OK [x]"; press Enter; }

# --- the import -------------------------------------------------------------------------------
"$tools/dorb-import" "$source_dir/tests/import/fixture_card.DRF" >imported.txt 2>warnings.txt ||
    fail "dorb-import failed: $(cat warnings.txt)"
grep -q "^CD_09399.01  race  1  6 f.    Clm    2 entries  5 warnings  written" imported.txt ||
    fail "unexpected import summary: $(cat imported.txt)"
[ -f CD_09399.01 ] || fail "no race file for race 1"
touch -d '2000-01-01' CD_09399.01

# Importing again keeps the race files and says so.
"$tools/dorb-import" "$source_dir/tests/import/fixture_card.DRF" 2>/dev/null | grep -q "kept" ||
    fail "a second import did not keep the race files"

# --- the race taken up in the program ---------------------------------------------------------
tmux -L "$socket" new-session -d -s "$session" -x 80 -y 24 \
    "cd '$work' && '$dorb'; echo \"EXIT STATUS \$?\"; sleep 600"
expect "Enter Track Abbreviation"
keys cd
press Enter
keys 092525
ok
expect "Enter Race Number"
keys 01
ok

expect "<Saved Race Loaded>"
expect "6 f."
expect "Clm"
expect "25000"
screen | grep -q "\[ 3\]" || fail "the race screen does not show the three program entries"
tries=0
until screen | grep -qF "P Predict"; do
    press Enter
    tries=$((tries + 1))
    [ $tries -lt 20 ] || fail "the race screen was never left for the field screen"
done
screen | grep -q "Save Us Melania" || fail "the field screen does not list the first horse"

# The first horse opens on its own screens, filled in, and comes back to the field screen.
press Enter
expect "Post Position # 1"
expect "Save Us Melania"
tries=0
until screen | grep -qF "P Predict"; do
    press Enter
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "the first horse never came back to the field screen"
done
keys p
tries=0
until screen | grep -qF "Enter RETURN to continue..."; do
    press Enter
    tries=$((tries + 1))
    [ $tries -lt 20 ] || fail "the imported race never reached the prediction"
done
expect "Predicted Order of Finish"
screen | grep -q "Save Us Melania" || fail "the prediction does not list the first horse"
screen | grep -q "2\. *<scratch>" || fail "the scratched horse is not listed as scratched"
press Enter
expect "Enter Next Race Number..."

# The prediction saved the race over the imported file, and dorb-predict agrees with the log.
[ CD_09399.01 -nt DORB.trk ] || fail "the race file was not saved again"
"$tools/dorb-predict" CD_09399.01 >predicted.log || fail "dorb-predict failed"
cmp -s DORB.log predicted.log || {
    diff DORB.log predicted.log >&2 || true
    fail "DORB.log and dorb-predict disagree"
}

press Escape
expect "Do you wish to exit program"
keys y
expect "EXIT STATUS 0"
