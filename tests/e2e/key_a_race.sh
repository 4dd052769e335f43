#!/usr/bin/env bash
# Keys a whole race into the real program in a real terminal (tmux), as a person would: six
# horses, one scratched, one first-time starter, pacelines with short margins, a route and a
# sprint. Then checks the prediction on the screen against DORB.log and against dorb-predict
# run on the race file the program saved, loads that file into the program again and gets the
# same list from its field screen, goes on to the next race and leaves through the exit question.
#
# Usage: key_a_race.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-e2e "$1" "$2"

# The program started, on its first screen.
start() {
    start_program "$@"
    expect "Enter Track Abbreviation"
}

# --- keying the race --------------------------------------------------------------------------
start

# Six entries; entry 1 with three pacelines, a route among them; nose, neck, head and lengths
# margins.
key_race 6
key_lucky_star
fields 0520 0501 0410 ""
keys aqu
keys bel
keys aqu
keys 6
keys 9
keys 7
keys f
keys o
keys f
keys c
fields 25000
keys a
fields 30000
keys c
fields 20000
ok
expect "Enter Weight Carried"
keys 117
keys 115
keys 114
fields 3 2 1
keys nk
fields 5 4 2 2
keys 2
fields 2 2 3
keys hd
ok
expect "Enter Winning Time and Speed Index"
keys 1102
keys 1494
keys 1230
fields 85 80 88
ok
expect "Enter Consecutive Races as Favorite"
fields 1
ok

# Entry 2: scratched with an empty Enter.
expect "Post Position # 2"
press Enter
expect "<scratch>"
ok

# Entry 3: a first-time starter, no starts and no pacelines.
expect "Post Position # 3"
fields "Debut Dancer"
ok
expect "Enter Horse's Sex"
keys f
fields 3
keys 112
fields 0 0
ok
expect "Enter Dates of Past Performances"
press Enter
ok

# Entries 4 to 6: two pacelines each.
key_entry() { # post name sex age weight
    local post=$1 name=$2 sex=$3 age=$4 weight=$5
    expect "Post Position # $post"
    fields "$name"
    ok
    expect "Enter Horse's Sex"
    keys "$sex"
    fields "$age"
    keys "$weight"
}

key_entry 4 "Iron Duke" c 3 118
fields 4 2 1 0 15000 0
ok
expect "Enter Dates of Past Performances"
fields 0529 0508 ""
keys aqu
keys aqu
keys 6
keys 6
keys f
keys f
keys c
fields 25000
keys c
fields 25000
ok
expect "Enter Weight Carried"
keys 118
keys 116
fields 1 1 1
keys no
fields 4 3 2 1
keys 1
ok
expect "Enter Winning Time and Speed Index"
keys 1104
keys 1110
fields 87 84
ok
expect "Enter Consecutive Races as Favorite"
press Enter
ok

key_entry 5 "Morning Mist" m 5 117
fields 6 1 2 2 18000
keys 10 # two digits fill the field
fields 1 1 3 22000
ok
expect "Enter Dates of Past Performances"
fields 0525 0502 ""
keys bel
keys aqu
keys 8
keys 6
keys f
keys f
keys c
fields 30000
keys c
fields 25000
ok
expect "Enter Weight Carried"
keys 117
keys 117
fields 6 4 3 3
keys 0
fields 2 2 2
keys hd
ok
expect "Enter Winning Time and Speed Index"
keys 1372
keys 1112
fields 82 86
ok
expect "Enter Consecutive Races as Favorite"
press Enter
ok

key_entry 6 "Quiet Harbor" g 6 119
fields 7 0 1 1 6000
keys 12
fields 2 2 1 30000
ok
expect "Enter Dates of Past Performances"
fields 0527 0512 ""
keys aqu
keys sar
keys 7
keys 6
keys o
keys f
keys c
fields 20000
keys c
fields 20000
ok
expect "Enter Weight Carried"
keys 119
keys 117
fields 4 5 5 6
keys 2
fields 7 8 9 9
keys 0
ok
expect "Enter Winning Time and Speed Index"
keys 1244
keys 1114
fields 76 79
ok
expect "Enter Consecutive Races as Favorite"
press Enter
ok

# --- the prediction ---------------------------------------------------------------------------
expect "Predicted Order of Finish"
expect "Enter RETURN to continue..."
keyed_list=$(listing)
[ "$(printf '%s\n' "$keyed_list" | wc -l)" -eq 6 ] || fail "expected five ranked lines and one scratched"
printf '%s\n' "$keyed_list" | grep -q "2\. *<scratch>" || fail "the scratched entry is not listed"
printf '%s\n' "$keyed_list" | grep "Debut Dancer" | grep -qF "*****" ||
    fail "the first-time starter shows no asterisks"
press Enter

# The next race follows: race 6 is proposed.
expect "Enter Next Race Number..."
expect "[ 6]"

# The log holds what the screen showed, and dorb-predict gives the same section from the file.
[ -f AQU34134.05 ] || fail "the race was not saved as AQU34134.05"
listing_logged "$keyed_list"
predicts_as_logged AQU34134.05

# Leave through the exit question: the backup file goes with it.
[ -f 'DORB$DAT.tmp' ] || fail "no backup file was kept while keying"
press Escape
expect "Do you wish to exit program"
keys y
expect "Bye!"
expect "EXIT STATUS 0"
[ ! -e 'DORB$DAT.tmp' ] || fail "the backup file is still there after the exit"

# --- the same race loaded from its file -------------------------------------------------------
mv DORB.log keyed.log
start AQU34134.05
expect "Aqueduct"
tries=0
until screen | grep -qF "Enter RETURN to continue..."; do
    # A loaded race shows its whole field after the race screen: predict from there.
    if screen | grep -qF "P Predict"; then keys p; else press Enter; fi
    tries=$((tries + 1))
    [ $tries -lt 400 ] || fail "the loaded race never reached the prediction"
done
[ "$(listing)" = "$keyed_list" ] || fail "the loaded race predicts differently: $(listing)"
cmp -s DORB.log keyed.log || fail "the loaded race logs differently"
press Enter
press Escape
keys y
expect "EXIT STATUS 0"
echo "PASS"
