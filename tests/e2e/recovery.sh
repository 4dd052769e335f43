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

dorb=$(realpath "$1")
source_dir=$(realpath "$2")

work=$(mktemp -d)
socket="dorb-recovery-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$source_dir/data/DORB.trk" "$source_dir/data/DORB.hlp" "$work/"
cd "$work"

starts=0
source "$here/tmux_session.bash"

start() {
    starts=$((starts + 1))
    session="run$starts"
    tmux -L "$socket" new-session -d -s "$session" -x 80 -y 24 \
        "cd '$work' && '$dorb' $*; echo \"EXIT STATUS \$?\"; sleep 600"
}
fields() { for value in "$@"; do keys "$value"; press Enter; done; }
ok() { expect "OK [x]"; press Enter; }

# Ends the program of the current session with a signal, as a crash or a closed window would.
kill_program() {
    local shell
    shell=$(tmux -L "$socket" display-message -p -t "$session" '#{pane_pid}')
    pkill -TERM -P "$shell" -x dorb || fail "could not find the program to end it"
    expect "EXIT STATUS 143"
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
start
expect "Enter Track Abbreviation"
keys aqu
keys 061593
ok
expect "Enter Race Number"
keys 05
ok
expect "Enter Distance of Today's Race"
keys 6
keys c
fields 25000
keys 3+
fields 8
ok
expect "Post Position # 1"
fields "Lucky Star"
ok
expect "Enter Horse's Sex"
keys g
fields 4
keys 117
fields 5 1 1 0 12000 8 2 1 1 20000
ok
expect "Enter Dates of Past Performances"
press Enter
ok
expect "Post Position # 2"
fields "Second Wind"
ok
expect "Enter Horse's Sex"
kill_program

# --- /RESTORE ----------------------------------------------------------------------------------
ended=$(sh -c 'echo $$')
echo x > "DORB\$DAT.tmp.$ended-0~"
start /RESTORE
expect_race_at_horse_2
[ ! -e "DORB\$DAT.tmp.$ended-0~" ] || fail "the temporary of an ended process is still there"

# A second program in the same folder stops before drawing anything.
first=$session
start
expect "EXIT STATUS 1"
screen | grep -qx "DORB is already running in this folder. *" || fail "no message for the lock"
session=$first
press Enter  # the race screen's distance, then on to the horses
kill_program

# --- a plain start asks; yes takes the race up ---------------------------------------------------
start
expect "Take up the unfinished race...?  Y(es) or N(o)"
keys y
expect_race_at_horse_2
kill_program

# --- no starts afresh and keeps the backup aside ------------------------------------------------
backup=$(cat 'DORB$DAT.tmp')
start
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
start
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
