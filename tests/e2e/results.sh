#!/usr/bin/env bash
# Records the results of a saved race in the real program in a real terminal (tmux): F2 on the
# race selection opens the results screen, a refused dead heat is marked, OK saves the results
# into the race file, and the race predicted again carries the (W), (P) and (S) marks.
#
# Usage: results.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-results "$1" "$2"

# Aqueduct, June 15 1993, race 5: four horses without pacelines, results not known.
horse() {
    entry "$1" "$2" 118 3 4 5 2 1 0 1 1 0 1 15000 3000 0 0
    no_result
}
{
    header AQU 34134 5 1320 2 25000 4
    horse 1 "Lucky Star"
    horse 2 "Bold Venture"
    horse 3 "Quiet Lady"
    horse 4 "Late Scratch"
    no_race_result
} >AQU34134.05
before=$(cat AQU34134.05)

start_program
expect "Enter Track Abbreviation"
keys aqu
keys 061593
expect "OK [x]"
press Enter

# The race number typed fills the field and goes on to OK; Up comes back, F2 opens the results.
expect "[F2 to record results]"
keys 05
expect "OK [x]"
press Up F2
expect "Results"
expect "Race  5"
screen | grep -qF "Late Scratch" || fail "the fourth horse is not listed"

# Posts 1 and 2 dead-heat for the win, 3 is third, 4 did not start; the exacta paid $14.60.
keys 1; press Enter Enter; keys 5.20; press Enter; keys 3.40; press Enter; keys 2.60; press Enter; keys 1.60; press Enter
keys 1; press Enter Enter; keys 7.00; press Enter; keys 4.20; press Enter; keys 3.00; press Enter; keys 2.50; press Enter
keys 3; press Enter Enter; keys 0; press Enter; keys 0; press Enter; keys 2.80; press Enter; keys 12; press Enter
keys 0; press Enter Enter Enter Enter Enter Enter
keys 14.60; press Enter Enter Enter
expect "<Dead Heat Not Marked>"
keys D; press Down Down Down Down Down
expect "<Dead Heat Not Marked>"
keys D; press Down Down Down Down
expect "OK [x]"
press Enter

# Back on the race selection with the race kept; the file holds the results and nothing else
# changed.
expect "Enter Race Number........ [ 5]"
results=$(grep -E '^ +-?[0-9]+ +-?[0-9.]+ +-?[0-9.]+ +-?[0-9.]+$' AQU34134.05)
[ "$results" = "       1    5.20    3.40    2.60
       1    7.00    4.20    3.00
       3    0.00    0.00    2.80
       0   -1.00   -1.00   -1.00" ] || fail "entry results in the file: $results"
odds=$(grep -E '^ +[0-9]+  [A-Z]' AQU34134.05 | cut -c190-196 | tr '\n' '/')
[ "$odds" = "   1.60/   2.50/  12.00/  -1.00/" ] || fail "final odds in the file: $odds"
tail -1 AQU34134.05 | grep -qx '     14.60     -1.00     -1.00' || fail "race results: $(tail -1 AQU34134.05)"
# The header and the entries gain the columns every save writes after their fixed 75 and 130.
diff <(echo "$before" | grep -v -- '-1.00') <(grep -vE '^ +-?[0-9]+ +-?[0-9.]+ +-?[0-9.]+ +-?[0-9.]+$' AQU34134.05 | sed '$d' | sed -e '1s/^\(.\{75\}\).*/\1/' -e '2,$s/^\(.\{130\}\).*/\1/') >/dev/null ||
    fail "other lines of the race file changed"

# Going on predicts the race again, with its results beside the picks.
press Enter
expect "OK [x]"
press Enter
expect "<Saved Race Loaded>"
expect "Enter Distance of Today's Race"
# The race screen accepted as it stands, then the field screen predicts.
enter_until "P Predict" 20 "the race screen was never left for the field screen"
keys p
expect "Predicted Order of Finish"
screen | grep -qE 'Lucky Star.*\(W\)' || fail "no (W) beside the first winner"
screen | grep -qE 'Bold Venture.*\(W\)' || fail "no (W) beside the second winner"
screen | grep -qE 'Quiet Lady.*\(S\)' || fail "no (S) beside the third"
press Enter

expect "Enter Next Race Number"
press Escape
expect "Do you wish to exit program"
keys y
expect "EXIT STATUS 0"
echo "results: ok"
