#!/usr/bin/env bash
# Hostile and odd input in a real terminal (tmux): a race file whose horse name holds escape
# sequences neither clears the screen nor retitles the window, a FIFO named as the race file
# never hangs the program, and function keys are never typed into a field (F1 shows help).
#
# Usage: hostile_input.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")

dorb=$(realpath "$1")
source_dir=$(realpath "$2")

work=$(mktemp -d)
socket="dorb-hostile-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
cp "$source_dir/data/DORB.trk" "$source_dir/data/DORB.hlp" .

source "$here/tmux_session.bash"

starts=0
start() {
    starts=$((starts + 1))
    session="hostile$starts"
    tmux -L "$socket" new-session -d -s "$session" -x 80 -y 24 \
        "cd '$work' && '$dorb' $*; echo \"EXIT STATUS \$?\"; sleep 600"
}

# One entry whose 18-character name is "ESC[2J ESC]0;PWNED BEL X": clear screen, window title.
mkdir races
{
    printf 'AQU       34134           5        1320           2       12500           1\n'
    printf '  1  \033[2J\033]0;PWNED\007X         118      2      3      5      7      1      2'
    printf '      0      1      1      0  12000  34567      0      0\n'
    printf '       2    5.40   -1.00    0.00\n'
    printf '      0.00     -1.00   1234.56\n'
} >"races/hostile race"

start "'races/hostile race'"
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
start fifo.05
expect "Enter Track Abbreviation"
expect "<File Open Error>"
press Escape
keys y
expect "EXIT STATUS 0"

echo "hostile input: ok"
