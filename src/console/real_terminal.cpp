#include "console/real_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "util/file_units.h"

namespace dorb::console {

namespace {

// Signals that end the program: the terminal is restored before the default action.
constexpr int FATAL_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The raw-mode guard's state, shared with the signal handlers, so plain data only and at
// namespace scope: a handler has no object to reach.
struct GuardState {
    int terminal_fd = -1;  // our own descriptor of the terminal, kept even if fd 0 is replaced
    termios saved_mode{};
    termios raw_mode{};
    volatile sig_atomic_t active = 0;
    volatile sig_atomic_t raw_applied = 0;
    struct sigaction previous_fatal[sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0]]{};
    struct sigaction previous_stop {};
    struct sigaction previous_continue {};
    struct sigaction previous_pipe {};
    struct sigaction previous_resize {};
    volatile sig_atomic_t window_resized = 0;
    // The signal mask while waiting for a key: the resize signal is blocked at all other
    // times, so that one arriving between the check and the wait still ends the wait.
    sigset_t waiting_mask{};
    sigset_t mask_before_guard{};
};

constinit GuardState guard;

// Async-signal-safe: only tcsetattr.
void apply_saved_mode() {
    if (guard.raw_applied) {
        tcsetattr(guard.terminal_fd, TCSANOW, &guard.saved_mode);
        guard.raw_applied = 0;
    }
}

void apply_raw_mode() {
    if (guard.active && !guard.raw_applied) {
        tcsetattr(guard.terminal_fd, TCSANOW, &guard.raw_mode);
        guard.raw_applied = 1;
    }
}

// A background job must not touch the terminal's mode (it would be stopped for it).
void apply_raw_mode_in_foreground() {
    if (tcgetpgrp(guard.terminal_fd) == getpgrp()) apply_raw_mode();
}

// Default colours and a visible cursor, for whatever runs in the terminal after us.
constexpr char TERMINAL_DEFAULTS[] = "\x1B[0m\x1B[?25h";

void on_fatal_signal(int signal_number) {
    util::remove_temporaries_being_written();
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, TERMINAL_DEFAULTS, sizeof TERMINAL_DEFAULTS - 1);
    apply_saved_mode();
    // The handler was installed with SA_RESETHAND: the signal now takes its default action
    // as soon as the handler returns and unblocks it.
    raise(signal_number);
}

void on_stop_signal(int) {
    const int saved_errno = errno;
    apply_saved_mode();
    struct sigaction stop_now {};
    stop_now.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop_now, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);  // stops here until SIGCONT
    struct sigaction again {};
    again.sa_handler = on_stop_signal;
    sigemptyset(&again.sa_mask);
    sigaction(SIGTSTP, &again, nullptr);
    // The kernel drops the stop of an orphaned process group, and then no SIGCONT follows.
    apply_raw_mode_in_foreground();
    errno = saved_errno;
}

void on_continue_signal(int) {
    const int saved_errno = errno;
    apply_raw_mode_in_foreground();
    errno = saved_errno;
}

void on_resize_signal(int) {
    guard.window_resized = 1;
}

void install(int signal_number, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, previous);
}

void restore_at_exit() {
    flush_output();
    apply_saved_mode();
}

}  // namespace

RawModeGuard::RawModeGuard() {
    // A closed output must come back as a write error (and an orderly end), not a silent death.
    install(SIGPIPE, SIG_IGN, 0, &guard.previous_pipe);
    if (guard.active || !isatty(STDIN_FILENO)) return;
    guard.terminal_fd = dup(STDIN_FILENO);
    if (guard.terminal_fd < 0 || tcgetattr(guard.terminal_fd, &guard.saved_mode) != 0) return;
    guard.raw_mode = guard.saved_mode;
    // Input: no break-to-SIGINT, no CR-to-NL, no parity check, no 8th-bit strip, no XON/XOFF.
    guard.raw_mode.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    // 8-bit characters.
    guard.raw_mode.c_cflag |= CS8;
    // No echo, no line editing, no signals from keys (Ctrl-C, Ctrl-Z), no extended input.
    guard.raw_mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    // Reads return as soon as one byte is there.
    guard.raw_mode.c_cc[VMIN] = 1;
    guard.raw_mode.c_cc[VTIME] = 0;

    static const bool exit_handler_registered = std::atexit(restore_at_exit) == 0;
    (void)exit_handler_registered;
    for (std::size_t i = 0; i < sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0]; ++i)
        install(FATAL_SIGNALS[i], on_fatal_signal, SA_RESETHAND, &guard.previous_fatal[i]);
    install(SIGTSTP, on_stop_signal, 0, &guard.previous_stop);
    install(SIGCONT, on_continue_signal, SA_RESTART, &guard.previous_continue);
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    sigprocmask(SIG_BLOCK, &resize, &guard.mask_before_guard);
    guard.waiting_mask = guard.mask_before_guard;
    sigdelset(&guard.waiting_mask, SIGWINCH);
    install(SIGWINCH, on_resize_signal, 0, &guard.previous_resize);
    guard.active = 1;
    apply_raw_mode();
}

RawModeGuard::~RawModeGuard() {
    flush_output();
    if (guard.active) {
        apply_saved_mode();
        guard.active = 0;
        for (std::size_t i = 0; i < sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0]; ++i)
            sigaction(FATAL_SIGNALS[i], &guard.previous_fatal[i], nullptr);
        sigaction(SIGTSTP, &guard.previous_stop, nullptr);
        sigaction(SIGCONT, &guard.previous_continue, nullptr);
        sigaction(SIGWINCH, &guard.previous_resize, nullptr);
        sigprocmask(SIG_SETMASK, &guard.mask_before_guard, nullptr);
        guard.window_resized = 0;
        close(guard.terminal_fd);
        guard.terminal_fd = -1;
    }
    sigaction(SIGPIPE, &guard.previous_pipe, nullptr);
}

bool RealTerminal::write_bytes(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Puts the screen back after a resize; in a window too small for it, shows the message and
// waits until the window is large enough again. What was typed while the message was up is
// thrown away: it was typed at a screen the user could not see.
void RealTerminal::answer_resize() {
    bool message_shown = false;
    while (guard.window_resized) {
        guard.window_resized = 0;
        if (window_is_large_enough()) {
            if (message_shown) tcflush(STDIN_FILENO, TCIFLUSH);
            repaint_screen();
            return;
        }
        show_window_too_small();
        message_shown = true;
        while (!guard.window_resized) ppoll(nullptr, 0, nullptr, &guard.waiting_mask);
    }
}

ReadStatus RealTerminal::read_byte(unsigned char& byte, int32_t timeout_ms) {
    for (;;) {
        answer_resize();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
        const sigset_t* mask = guard.active ? &guard.waiting_mask : nullptr;
        const int ready = ppoll(&input, 1, timeout_ms >= 0 ? &timeout : nullptr, mask);
        if (ready == 0) return ReadStatus::timeout;
        if (ready < 0) {
            if (errno == EINTR) continue;
            return ReadStatus::end_of_input;
        }
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 1) return ReadStatus::byte;
        if (got < 0 && errno == EINTR) continue;
        return ReadStatus::end_of_input;
    }
}

bool RealTerminal::input_is_terminal() {
    if (input_is_terminal_ < 0) input_is_terminal_ = isatty(STDIN_FILENO) ? 1 : 0;
    return input_is_terminal_ == 1;
}

WindowSize RealTerminal::window_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0)
        return {};
    if (size.ws_col == 0 || size.ws_row == 0) return {};
    return {size.ws_col, size.ws_row, true};
}

void RealTerminal::end_of_input() {
    if (input_is_terminal()) finish_run(1, "the terminal's input ended");
    finish_run(
        1, "standard input is not a terminal, and it ended: DORB reads its keys from a terminal");
}

}  // namespace dorb::console
