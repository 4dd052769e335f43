#!/usr/bin/env bash
# A saved race loaded from the command line in a real terminal (tmux): its whole field comes
# after the race screen, one horse is scratched there, the program is killed and the race taken
# up again: it comes back on the field screen with the horse still scratched, and is predicted
# at once. The prediction lists the horse as scratched, the backup and the saved race leave it
# out, and dorb-predict on the saved race agrees with DORB.log.
#
# Usage: field_screen.sh DORB_BINARY SOURCE_DIR
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/tmux_session.bash"
work_folder dorb-field "$1" "$2"

# Race 5 at Aqueduct on 6/15/93: six furlongs, claiming $25,000, four horses.
{
    header AQU 34134 5 1320 2 25000 4
    #     post name          wt sex age  starts  wins  places shows  earnings   fav pl
    entry 1 "Lucky Star"    117 3 4   5 8   1 2   1 1   0 1   12000 20000   1 2
    paceline 34114 AQU 1320 1 2 25000 117 3 2 1 20 7040 85
    paceline 34100 BEL 1540 0 2 30000 115 5 4 2 200 9480 80
    no_result
    entry 2 "Iron Duke"     118 2 3   4 0   2 0   1 0   0 0   15000 0   0 2
    paceline 34123 AQU 1320 1 2 25000 118 1 1 1 0 7080 87
    paceline 34102 AQU 1320 1 2 25000 116 4 3 2 100 7100 84
    no_result
    entry 3 "Morning Mist"  117 4 5   6 10  1 1   2 1   2 3   18000 22000  0 2
    paceline 34119 BEL 1760 1 2 30000 117 6 4 3 300 9720 82
    paceline 34096 AQU 1320 1 2 25000 117 2 2 2 15 7120 86
    no_result
    entry 4 "Quiet Harbor"  119 3 6   7 12  0 2   1 2   1 1   6000 30000   0 2
    paceline 34121 AQU 1540 0 2 20000 119 4 5 5 200 9360 76
    paceline 34106 SAR 1320 1 2 20000 117 7 8 9 900 7140 79
    no_result
    no_race_result
} >AQU34134.05

start_program AQU34134.05
expect "Aqueduct"

# Track, race selection and race screen as loaded: Enter through them to the field.
enter_until "P Predict" 40 "the loaded race never reached its field screen"
screen | sed -n 4p | grep -q "^│  2  Iron Duke  *C    3  118     4- 2- 1- 0       2      0 *│$" ||
    fail "post 2 is not on row 4 as loaded"

# The field screen confirms nothing: no OK/Cancel line under it.
screen | sed -n 24p | grep -q "OK \\[" && fail "the field screen shows the OK/Cancel line"

# Iron Duke scratched, then the program killed: the scratch is in the backup already.
press Down
keys s
screen | sed -n 4p | grep -q "^│  2  <scratch>  *│$" || fail "post 2 is not shown scratched"
kill_program
# The backup's race leaves the horse out; it follows the race result, to be taken back.
sed -n 2p 'DORB$DAT.tmp' | grep -q "Lucky Star" || fail "no backup of the field"
tail -n 4 'DORB$DAT.tmp' | head -n 1 | grep -q "Iron Duke" ||
    fail "the scratch did not reach the backup"

# Taken up: the field screen at once, post 2 highlighted and still scratched; S takes the
# scratch back with the horse's data, S again scratches it.
start_program
expect "Take up the unfinished race...?  Y(es) or N(o)"
keys y
expect "P Predict"
screen | sed -n 4p | grep -q "^│  2  <scratch>  *│$" || fail "the take-up brought post 2 back"
screen | sed -n 3p | grep -q "^│  1  Lucky Star " || fail "post 1 is not on row 3 after the take-up"
keys s
screen | sed -n 4p | grep -q "^│  2  Iron Duke  *C    3  118     4- 2- 1- 0       2      0 *│$" ||
    fail "the scratch taken back after the take-up lost the horse's data"
keys s

# The race predicted at once.
keys p
expect "Predicted Order of Finish"
expect "Enter RETURN to continue..."

listing=$(listing)
[ "$(printf '%s\n' "$listing" | wc -l)" -eq 4 ] || fail "expected three ranked lines and one scratched"
printf '%s\n' "$listing" | grep -q "^ *2\. *<scratch>$" || fail "the scratched horse is not listed so"

# The saved race leaves the scratched horse out.
! grep -q "Iron Duke" AQU34134.05 || fail "the saved race keeps the scratched horse"
listing_logged "$listing"
predicts_as_logged AQU34134.05

# The race after the one taken up is proposed next.
press Enter
expect "Race Number"
screen | grep -qF "[ 6]" || fail "race 6 is not proposed after the race taken up"
press Escape
expect "Do you wish to exit program"
keys y
expect "EXIT STATUS 0"
echo "PASS"
