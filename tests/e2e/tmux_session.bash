# Shared by the end-to-end scripts: the program in a tmux session on a private server, keys in
# and the screen read back. The caller sets $socket (the server) and $session (the session the
# keys go to and the screen is read from).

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
