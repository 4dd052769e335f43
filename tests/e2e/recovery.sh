#!/usr/bin/env bash
# Work kept across an unexpected end, in a real terminal (tmux): killed while keying horse 2 of
# 8, the race comes back whole (eight entries, the age restriction) at horse 2, with /RESTORE
# and through the question a plain start asks; a "no" keeps the backup aside. A second program
# in the folder stops at once, the terminal gets its default colours back after the kill,
# temporaries of ended processes are cleared at start-up, and a resized window gets its screen
# back.
#
# Usage: recovery.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-recovery "$1" "$2"

# Ends the program as a crash would: the colours, the backup and the temporaries checked.
end_program() {
    kill_program
    # The shell's line comes in the terminal's default colours.
    tmux -L "$socket" capture-pane -p -e -t "$session" | grep -F "EXIT STATUS" |
        sed 's/EXIT STATUS.*//' | grep -qE $'\e\\[(1|3[0-8]|4[0-8])m' &&
        fail "the colours outlived the program"
    [ -f 'DORB$DAT.tmp' ] || fail "the backup went with the killed program"
    ! ls ./*~ 2>/dev/null || fail "temporaries left behind"
}

# The race is back whole at horse 2; Escape leads to horse 1 and the race's conditions.
expect_race_at_horse_2() {
    expect "Post Position # 2"
    expect "Aqueduct"
    expect "Race  5"
    press Escape
    expect "Post Position # 1"
    expect "Lucky Star"
    press Escape
    expect "Enter Distance of Today's Race"
    expect "[3+]"
    expect "[ 8]"
}

# --- keying: 8 entries, three and up; killed on the second horse's own screen ---------------
start_program
expect "Enter Track Abbreviation"
key_race 8
key_lucky_star
press Enter
ok
expect "Post Position # 2"
fields "Second Wind"
ok
expect "Enter Horse's Sex"
end_program

# --- /RESTORE ----------------------------------------------------------------------------------
ended=$(sh -c 'echo $$')
echo x > "DORB\$DAT.tmp.$ended-0~"
start_program /RESTORE
expect_race_at_horse_2
[ ! -e "DORB\$DAT.tmp.$ended-0~" ] || fail "the temporary of an ended process is still there"

# A second program in the same folder stops before drawing anything.
first=$session
start_program
expect "EXIT STATUS 1"
screen | grep -qx "DORB is already running in this folder. *" || fail "no message for the lock"
session=$first
press Enter  # the race screen's distance, then on to the horses
end_program

# --- a plain start asks; yes takes the race up ---------------------------------------------------
start_program
expect "Take up the unfinished race...?  Y(es) or N(o)"
keys y
expect_race_at_horse_2
end_program

# --- no starts afresh and keeps the backup aside ------------------------------------------------
backup=$(cat 'DORB$DAT.tmp')
start_program
expect "Take up the unfinished race"
keys n
expect "Enter Track Abbreviation"
screen | grep -qF "Aqueduct" && fail "the fresh start shows the old race"
[ "$(cat 'DORB$DAT.old')" = "$backup" ] || fail "the unfinished race was not kept"
press Escape
expect "Do you wish to exit program"
keys y
expect "EXIT STATUS 0"
[ "$(cat 'DORB$DAT.old')" = "$backup" ] || fail "the kept race did not survive the exit"

# --- a resized window: the small-window message, then the same screen again ------------------
start_program
expect "Enter Track Abbreviation"
keys aqu
before=$(screen)
tmux -L "$socket" resize-window -t "$session" -x 70 -y 20
expect "DORB needs a terminal of at least 80 x 24 characters."
tmux -L "$socket" resize-window -t "$session" -x 80 -y 24
expect "Enter Track Abbreviation"
settle
[ "$(screen)" = "$before" ] ||
    fail "the screen came back different after the resize"
keys 061593
expect "[ 6/15/93]"
echo "PASS"
