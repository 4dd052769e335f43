#!/usr/bin/env bash
# The program's start in a real terminal (tmux): the one-line messages for a missing help or
# track file and for a small terminal, --help and --version, a run without a terminal, a race
# file that cannot be loaded, and the work taken up again with /RESTORE after the program was
# killed.
#
# Usage: start_up.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-start "$1" "$2" bare
# After each run, whether the terminal was given back in canonical mode.
after_exit="stty -a | tr ' ;' '\n\n' | grep -x -- '-\?icanon'"

# Missing files: one line each, before anything is drawn, and status 1.
start_program
expect "EXIT STATUS 1"
screen | grep -qx " Error opening help file:  DORB.HLP *" || fail "no help file message"
cp "$source_dir/data/DORB.hlp" .
start_program
expect "EXIT STATUS 1"
screen | grep -qx " Error opening track reference file:  DORB.TRK *" || fail "no track file message"
cp "$source_dir/data/DORB.trk" .

# A terminal too small for the screens.
start_sized 70 20
expect "EXIT STATUS 1"
screen | grep -qF "DORB needs a terminal of at least 80 x 24 characters." || fail "no size message"

# --help and --version answer without starting the screens.
for option in /RESTORE /DV /NDV; do
  "$dorb" --help | grep -qF "$option" || fail "--help does not list $option"
done
"$dorb" --version | grep -q "^DORB [0-9]" || fail "--version does not give the version"

# Without a terminal the run ends with status 1 and says why on standard error.
status=0
"$dorb" </dev/null >/dev/null 2>no-terminal.err || status=$?
[ "$status" -eq 1 ] || fail "without a terminal the status is $status"
grep -qF "dorb: standard input is not a terminal" no-terminal.err || fail "no word without a terminal"

# A race file that is not there: the first screen says so until its first field is left.
start_program NOSUCH.01
expect "Enter Track Abbreviation"
expect "<File Open Error>"
keys aqu
screen | grep -qF "<File Open Error>" && fail "the message outlived the first field"

# Killed in the middle of a race: the terminal is given back, the backup stays, and /RESTORE
# brings the keyed entry back.
keys 061593
press Enter
expect "Enter Race Number"
keys 05
press Enter
expect "Enter Distance of Today's Race"
keys 6c
press Enter Enter
keys 3
press Enter Enter
expect "Post Position # 1"
keys "Lucky Star"
press Enter Enter
expect "Enter Horse's Sex"
keys g
keys 4
press Enter
keys 117
press Down Down Enter
expect "Enter Dates of Past Performances"
press Enter Enter
expect "Post Position # 2"
kill_program
screen | grep -qE '^icanon( |$)' || fail "the terminal was left in raw mode"
[ -f 'DORB$DAT.tmp' ] || fail "the backup went with the killed program"

# The work is taken up at the entry being keyed; Escape leads back through the earlier screens.
start_program /RESTORE
expect "Post Position # 2"
expect "Aqueduct"
expect " 6/15/93"
expect "Race  5"
press Escape
expect "Post Position # 1"
expect "Lucky Star"
press Escape
expect "[6 f.  ]"
expect "[Clm /"
press Escape
expect "Enter Race Number"
expect "[ 5]"
press Escape
expect "Do you wish to exit program"
keys y
expect "EXIT STATUS 0"
screen | grep -qE '^icanon( |$)' || fail "the terminal was left in raw mode after the exit"
[ ! -e 'DORB$DAT.tmp' ] || fail "the backup is still there after the exit"
echo "PASS"
