#!/usr/bin/env bash
# Hostile and odd input in a real terminal (tmux): a race file whose horse name holds escape
# sequences neither clears the screen nor retitles the window, a FIFO named as the race file
# never hangs the program, and function keys are never typed into a field (F1 shows help).
#
# Usage: hostile_input.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-hostile "$1" "$2"

# One entry whose 18-character name is "ESC[2J ESC]0;PWNED BEL X": clear screen, window title.
mkdir races
{
    header AQU 34134 5 1320 2 12500 1
    entry 1 $'\033[2J\033]0;PWNED\007X' 118 2 3 5 7 1 2 0 1 1 0 12000 34567 0 0
    entry_result 2 5.40 -1 0
    race_result 0 -1 1234.56
} >"races/hostile race"

start_program "'races/hostile race'"
expect "Enter Track Abbreviation"
press Down Down Enter
expect "Enter Race Number"
press Enter Enter
expect "Enter Distance of Today's Race"
press Down Down Enter
expect "P Predict"
press Enter
expect "Post Position # 1"
screen | grep -qF "[ [2J ]0;PWNED X   ]" || fail "the name is not shown with blanks for its controls"
screen | grep -q "^DORB: .*Aqueduct" || fail "the title row was cleared"
title=$(tmux -L "$socket" display -p -t "$session" '#{pane_title}')
case "$title" in *PWNED*) fail "the race file retitled the window: $title" ;; esac

# Function keys in the name field: refused, never typed; F1 shows the field's help.
press M-c
press F2 F10 PPage NPage
keys "ab"
screen | grep -qF "Post Position # 1... [Ab " || fail "a function key was typed into the name"
press F1
expect "The name of the horse at this post position"

# One DORB to a folder: the first goes before the next starts.
tmux -L "$socket" kill-session -t "$session"
sleep 0.5

# A FIFO as the race file: refused at once, the program runs on.
mkfifo fifo.05
start_program fifo.05
expect "Enter Track Abbreviation"
expect "<File Open Error>"
press Escape
keys y
expect "EXIT STATUS 0"

echo "hostile input: ok"
