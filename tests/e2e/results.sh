#!/usr/bin/env bash
# Records the results of a saved race in the real program in a real terminal (tmux): F2 on the
# race selection opens the results screen, a refused dead heat is marked, OK saves the results
# into the race file, and the race predicted again carries the (W), (P) and (S) marks.
#
# Usage: results.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")

dorb=$(realpath "$1")
source_dir=$(realpath "$2")

work=$(mktemp -d)
socket="dorb-e2e-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    if [ -n "${DORB_E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

cp "$source_dir/data/DORB.trk" "$source_dir/data/DORB.hlp" "$work/"
cd "$work"

session=e2e-results
source "$here/tmux_session.bash"

# Aqueduct, June 15 1993, race 5: four horses without pacelines, results not known.
entry() {
    printf '%3d  %-18s  ' "$1" "$2"
    printf '%7d' 118 3 4 5 2 1 0 1 1 0 1 15000 3000 0 0
    printf '\n      -1   -1.00   -1.00   -1.00\n'
}
{
    printf 'AQU%12d%12d%12d%12d%12d%12d\n' 34134 5 1320 2 25000 4
    entry 1 "Lucky Star"
    entry 2 "Bold Venture"
    entry 3 "Quiet Lady"
    entry 4 "Late Scratch"
    printf '     -1.00     -1.00     -1.00\n'
} >AQU34134.05
before=$(cat AQU34134.05)

tmux -L "$socket" new-session -d -s "$session" -x 80 -y 24 \
    "cd '$work' && '$dorb'; echo \"EXIT STATUS \$?\"; sleep 600"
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
keys 1; press Enter Enter; keys 5.20; press Enter; keys 3.40; press Enter; keys 2.60; press Enter
keys 1; press Enter Enter; keys 7.00; press Enter; keys 4.20; press Enter; keys 3.00; press Enter
keys 3; press Enter Enter; keys 0; press Enter; keys 0; press Enter; keys 2.80; press Enter
keys 0; press Enter Enter Enter Enter Enter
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
tail -1 AQU34134.05 | grep -qx '     14.60     -1.00     -1.00' || fail "race results: $(tail -1 AQU34134.05)"
# The header gains the columns every save writes after its fixed 75.
diff <(echo "$before" | grep -v -- '-1.00') <(grep -vE '^ +-?[0-9]+ +-?[0-9.]+ +-?[0-9.]+ +-?[0-9.]+$' AQU34134.05 | sed '$d' | sed '1s/^\(.\{75\}\).*/\1/') >/dev/null ||
    fail "other lines of the race file changed"

# Going on predicts the race again, with its results beside the picks.
press Enter
expect "OK [x]"
press Enter
expect "<Saved Race Loaded>"
expect "Enter Distance of Today's Race"
# The race screen accepted as it stands, then the field screen predicts.
for _ in $(seq 20); do
    screen | grep -qF "P Predict" && break
    press Enter
done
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
