# Shared by the end-to-end scripts: the program in a tmux session on a private server, keys in
# and the screen read back. The caller sets $socket (the server) and $session (the session the
# keys go to and the screen is read from); work_folder below sets up both the folder and $socket.

screen() { tmux -L "$socket" capture-pane -p -t "$session"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2 || true
    exit 1
}

# Waits until the screen stops changing, so that every key has been answered.
settle() {
    local before after tries=0
    before=$(screen)
    while :; do
        sleep 0.05
        after=$(screen)
        [ "$after" = "$before" ] && return 0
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

# work_folder NAME DORB_BINARY SOURCE_DIR: sets $dorb, $dorb_predict and $source_dir, makes a
# scratch folder $work with the shipped track and help files current, and names the tmux server
# $socket after NAME. Both go when the script ends; DORB_E2E_KEEP=1 keeps the folder (its race
# files and logs) for a look.
work_folder() {
    dorb=$(realpath "$2")
    source_dir=$(realpath "$3")
    dorb_predict="$(dirname "$dorb")/dorb-predict"
    work=$(mktemp -d)
    socket="$1-$$"
    trap remove_work_folder EXIT
    cp "$source_dir/data/DORB.trk" "$source_dir/data/DORB.hlp" "$work/"
    cd "$work"
}
remove_work_folder() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    if [ -n "${DORB_E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
