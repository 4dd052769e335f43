#!/usr/bin/env bash
# Imports the hand-made fixture card into a working folder, chooses its first race in the real
# program (tmux): the race comes up filled in from the imported file, with the message that it
# was loaded; predicting it saves the race file over the imported one, and dorb-predict on that
# file agrees with the log.
#
# Usage: import_card.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-import "$1" "$2"

# --- the import -------------------------------------------------------------------------------
"$tools/dorb-import" "$source_dir/tests/import/fixture_card.DRF" >imported.txt 2>warnings.txt ||
    fail "dorb-import failed: $(cat warnings.txt)"
grep -q "^CD_09399.01  race  1  6 f.    Clm    2 entries  5 warnings  written" imported.txt ||
    fail "unexpected import summary: $(cat imported.txt)"
[ -f CD_09399.01 ] || fail "no race file for race 1"
touch -d '2000-01-01' CD_09399.01

# What is printed is UTF-8: a distance of 5 1/2 furlongs shows its one-half sign.
printf '"SA",20250925,4,1,,1210\n' >half.DRF
"$tools/dorb-import" half.DRF >half.txt 2>&1 || fail "dorb-import of half.DRF failed: $(cat half.txt)"
grep -q "race  4  5½ f. " half.txt || fail "the distance is not printed in UTF-8: $(cat half.txt)"

# Importing again keeps the race files and says so.
"$tools/dorb-import" "$source_dir/tests/import/fixture_card.DRF" 2>/dev/null | grep -q "kept" ||
    fail "a second import did not keep the race files"

# --- the race taken up in the program ---------------------------------------------------------
start_program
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
enter_until "P Predict" 20 "the race screen was never left for the field screen"
screen | grep -q "Save Us Melania" || fail "the field screen does not list the first horse"

# The first horse opens on its own screens, filled in, and comes back to the field screen.
press Enter
expect "Post Position # 1"
expect "Save Us Melania"
enter_until "P Predict" 100 "the first horse never came back to the field screen"
keys p
enter_until "Enter RETURN to continue..." 20 "the imported race never reached the prediction"
expect "Predicted Order of Finish"
screen | grep -q "Save Us Melania" || fail "the prediction does not list the first horse"
screen | grep -q "2\. *<scratch>" || fail "the scratched horse is not listed as scratched"
press Enter
expect "Enter Next Race Number..."

# The prediction saved the race over the imported file, and dorb-predict agrees with the log.
[ CD_09399.01 -nt DORB.trk ] || fail "the race file was not saved again"
predicts_as_logged CD_09399.01

press Escape
expect "Do you wish to exit program"
keys y
expect "EXIT STATUS 0"
