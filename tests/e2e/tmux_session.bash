# Shared by the end-to-end scripts: the program in a tmux session on a private server, keys in
# and the screen read back, and the race file's records written column for column. work_folder
# below sets up the scratch folder and the server $socket; start_program gives each run a session
# of its own in $session, the one the keys go to and the screen is read from.

screen() { tmux -L "$socket" capture-pane -p -t "$session"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2 || true
    exit 1
}

# Waits until the screen stops changing, so that every key has been answered: the same screen
# three reads running, so that a loaded machine's slow answer is not taken for none.
settle() {
    local before after tries=0 same=0
    before=$(screen)
    while :; do
        sleep 0.05
        after=$(screen)
        if [ "$after" = "$before" ]; then
            same=$((same + 1))
            [ $same -lt 3 ] || return 0
        else
            same=0
        fi
        before=$after
        tries=$((tries + 1))
        [ $tries -lt 200 ] || fail "the screen never settled"
    done
}

# Waits for a text to appear on the screen.
expect() {
    local tries=0
    until screen | grep -qF -- "$1"; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 200 ] || fail "expected to see: $1"
    done
}

# keys TEXT: literal characters. press KEY...: named keys (Enter, Escape, Down, M-c ...).
keys() { [ -z "$1" ] || tmux -L "$socket" send-keys -t "$session" -l -- "$1"; settle; }
press() { for key in "$@"; do tmux -L "$socket" send-keys -t "$session" "$key"; settle; done; }

# Each value typed, then Enter.
fields() { for value in "$@"; do keys "$value"; press Enter; done; }
# The OK field of a screen, accepted.
ok() { expect "OK [x]"; press Enter; }

# enter_until TEXT TRIES FAILURE: Enter, screen after screen, until TEXT shows.
enter_until() {
    local tries=0
    until screen | grep -qF -- "$1"; do
        press Enter
        tries=$((tries + 1))
        [ $tries -lt "$2" ] || fail "$3"
    done
}

# key_race ENTRIES: from the first screen, race 5 at Aqueduct on 6/15/93 keyed: 6 furlongs,
# claiming $25,000, three and up, ENTRIES entries.
key_race() {
    # Track and date: three letters and six digits fill their fields.
    keys aqu
    keys 061593
    ok
    # Race 5 (the proposal 1 is replaced by typing both digits).
    expect "Enter Race Number"
    keys 05
    ok
    expect "Enter Distance of Today's Race"
    keys 6
    keys c
    fields 25000
    keys 3+
    fields "$1"
    ok
}
# key_lucky_star: entry 1, a gelding of four with its record, keyed up to its pacelines.
key_lucky_star() {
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
}

# work_folder NAME DORB_BINARY SOURCE_DIR [bare]: sets $dorb, $tools (the folder of the programs),
# $dorb_predict and $source_dir, makes a scratch folder $work with the shipped track and help
# files current (none with "bare"), and names the tmux server $socket after NAME. Both go when the
# script ends; DORB_E2E_KEEP=1 keeps the folder (its race files and logs) for a look.
work_folder() {
    dorb=$(realpath "$2")
    source_dir=$(realpath "$3")
    tools=$(dirname "$dorb")
    dorb_predict="$tools/dorb-predict"
    work=$(mktemp -d)
    socket="$1-$$"
    trap remove_work_folder EXIT
    [ "${4:-}" = bare ] || cp "$source_dir/data/DORB.trk" "$source_dir/data/DORB.hlp" "$work/"
    cd "$work"
}
remove_work_folder() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    if [ -n "${DORB_E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}

# start_sized COLUMNS ROWS ARGUMENTS...: the program in a new session with a terminal of that
# size, its exit status shown when it ends, then $after_exit if set. Each start gets a session of
# its own; ended ones stay until the script ends. The arguments are words of the shell command.
starts=0
start_sized() {
    local columns=$1 rows=$2
    shift 2
    starts=$((starts + 1))
    session="run$starts"
    tmux -L "$socket" new-session -d -s "$session" -x "$columns" -y "$rows" \
        "cd '$work' && '$dorb' $*; echo \"EXIT STATUS \$?\"; ${after_exit:-}${after_exit:+; }sleep 600"
}
# start_program ARGUMENTS...: the same in the program's own 80 x 24.
start_program() { start_sized 80 24 "$@"; }

# Ends the program of the current session with a signal, as a crash or a closed window would.
kill_program() {
    local shell
    shell=$(tmux -L "$socket" display-message -p -t "$session" '#{pane_pid}')
    pkill -TERM -P "$shell" -x dorb || fail "could not find the program to end it"
    expect "EXIT STATUS 143"
}

# The listing rows of the prediction screen (rows 10 to 21), trailing blanks removed.
listing() { screen | sed -n '10,21p' | sed 's/[[:space:]]*$//' | grep -v '^$'; }

# Every line of a listing is in DORB.log.
listing_logged() {
    local line
    while IFS= read -r line; do
        grep -qxF -- "$line" DORB.log || fail "screen line not in DORB.log: $line"
    done <<<"$1"
}
# dorb-predict on a saved race writes DORB.log byte for byte.
predicts_as_logged() {
    "$dorb_predict" "$1" >predicted.log || fail "dorb-predict failed"
    cmp -s DORB.log predicted.log || {
        diff DORB.log predicted.log >&2 || true
        fail "DORB.log and dorb-predict disagree"
    }
}

# The race file's records, column for column: the header, an entry (post, name, then its
# numbers), a paceline (date, track, then its numbers), an entry's results (finish, win, place,
# show) and the race's (three exotic payoffs); -1 for each when not known.
header() { printf '%-3s%12d%12d%12d%12d%12d%12d\n' "$@"; }
entry() {
    local post=$1 name=$2
    shift 2
    printf '%3d  %-18s  ' "$post" "$name"
    printf '%7d' "$@"
    printf '\n'
}
paceline() {
    local date=$1 track=$2
    shift 2
    printf '%10d  %-3s' "$date" "$track"
    printf '%6d' "$@"
    printf '\n'
}
entry_result() { printf '%8d%8.2f%8.2f%8.2f\n' "$@"; }
no_result() { entry_result -1 -1 -1 -1; }
race_result() { printf '%10.2f%10.2f%10.2f\n' "$@"; }
no_race_result() { race_result -1 -1 -1; }
