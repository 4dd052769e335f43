// The real terminal, tested for real: each case runs in a child process whose standard input
// and output are a pseudo-terminal (or pipes), and the parent checks what the child left
// behind.
#include "console/real_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/terminal.h"

// Counts the write() calls on standard output of the whole test program while counting is on;
// everything is passed straight to the system.
namespace {
int counted_writes = -1;  // -1: not counting
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    if (fd == STDOUT_FILENO && counted_writes >= 0) ++counted_writes;
    return syscall(SYS_write, fd, data, size);
}

namespace dorb::console {
namespace {

bool is_cooked(const termios& mode) {
    return (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO) && (mode.c_lflag & ISIG) &&
           (mode.c_iflag & ICRNL);
}

bool is_raw(const termios& mode) {
    return !(mode.c_lflag & (ICANON | ECHO | ISIG)) && !(mode.c_iflag & (ICRNL | IXON));
}

struct Outcome {
    int status = 0;
    termios while_running{};
    termios afterwards{};
    std::string output;
};

// Reads what the child writes within timeout_ms; false when nothing came.
bool read_some(int fd, std::string& output, int timeout_ms) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return false;
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<std::size_t>(n));
    return true;
}

// Reads what the child writes until want appears (or the child goes quiet for 5 s).
bool read_until(int fd, std::string& output, const std::string& want) {
    while (output.find(want) == std::string::npos)
        if (!read_some(fd, output, 5000)) return false;
    return true;
}

void announce_ready() {
    write_output("READY");
    flush_output();
}

// The terminal each case's child hands in, as the program's main does.
RealTerminal REAL_TERMINAL;

// The terminal side of the pseudo-terminal while a case runs.
int terminal_slave = -1;

// Runs child on a pseudo-terminal in cooked mode; once it has announced itself, act(pid,
// master) does what the case needs. The child never returns.
Outcome run_on_terminal(void (*child)(), void (*act)(pid_t, int master)) {
    Outcome outcome;
    int master = -1;
    int slave = -1;
    termios cooked{};
    cfmakeraw(&cooked);
    cooked.c_iflag |= ICRNL | IXON | BRKINT;
    cooked.c_oflag |= OPOST | ONLCR;
    cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    winsize size{24, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, &cooked, &size) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return outcome;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        close(master);
        close(slave);
        set_terminal(&REAL_TERMINAL);
        child();
        _exit(99);
    }
    EXPECT_TRUE(read_until(master, outcome.output, "READY")) << outcome.output;
    tcgetattr(slave, &outcome.while_running);
    terminal_slave = slave;
    act(pid, master);
    // Keep draining so the child can never block on a full terminal; give it 10 s.
    for (int waited = 0; waitpid(pid, &outcome.status, WNOHANG) != pid; ++waited) {
        if (waited == 200) {
            kill(pid, SIGKILL);
            waitpid(pid, &outcome.status, 0);
            ADD_FAILURE() << "child did not finish";
            break;
        }
        read_some(master, outcome.output, 50);
    }
    tcgetattr(slave, &outcome.afterwards);
    close(master);
    close(slave);
    return outcome;
}

void press_a_key(pid_t, int master) {
    ASSERT_EQ(::write(master, "x", 1), 1);
}

void wait_for_key_in_raw_mode() {
    {
        RawModeGuard guard;
        announce_ready();
        INKEY(false);
    }
    _exit(0);  // no exit handlers: the guard alone restored the terminal
}

void exit_from_deep_inside() {
    RawModeGuard guard;
    announce_ready();
    INKEY(false);
    std::exit(3);
}

TEST(RealTerminal, RawWhileRunningAndRestoredOnEveryExit) {
    const Outcome normal = run_on_terminal(wait_for_key_in_raw_mode, press_a_key);
    EXPECT_TRUE(is_raw(normal.while_running));
    EXPECT_TRUE(WIFEXITED(normal.status) && WEXITSTATUS(normal.status) == 0) << normal.status;
    EXPECT_TRUE(is_cooked(normal.afterwards));

    const Outcome exited = run_on_terminal(exit_from_deep_inside, press_a_key);
    EXPECT_TRUE(is_raw(exited.while_running));
    EXPECT_TRUE(WIFEXITED(exited.status) && WEXITSTATUS(exited.status) == 3) << exited.status;
    EXPECT_TRUE(is_cooked(exited.afterwards));
}

int signal_to_send = 0;

void send_signal(pid_t pid, int) {
    kill(pid, signal_to_send);
}

TEST(RealTerminal, RestoredWhenKilledBySignal) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        signal_to_send = signal_number;
        const Outcome killed = run_on_terminal(wait_for_key_in_raw_mode, send_signal);
        EXPECT_TRUE(is_raw(killed.while_running)) << signal_number;
        EXPECT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == signal_number)
            << signal_number << ": " << killed.status;
        EXPECT_TRUE(is_cooked(killed.afterwards)) << signal_number;
    }
}

termios after_stop{};

// The child leads its own session, so its process group is orphaned and the kernel drops the
// stop itself: the handler's restore is all that happens before the program runs on.
void stop_then_press_a_key(pid_t pid, int master) {
    kill(pid, SIGTSTP);
    usleep(200 * 1000);
    tcgetattr(terminal_slave, &after_stop);
    press_a_key(pid, master);
}

TEST(RealTerminal, RawAgainWhenAStopDoesNotHappen) {
    const Outcome outcome = run_on_terminal(wait_for_key_in_raw_mode, stop_then_press_a_key);
    EXPECT_TRUE(is_raw(after_stop));
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.status;
    EXPECT_TRUE(is_cooked(outcome.afterwards));
}

void note_end_of_run() {
    ::write(STDOUT_FILENO, "HOOK", 4);
}

void read_past_end_of_input() {
    RawModeGuard guard;
    current_terminal().set_end_of_run_hook(note_end_of_run);
    announce_ready();
    INKEY(false);
    // Standard input runs dry while the terminal is still in raw mode.
    const int empty = open("/dev/null", O_RDONLY);
    dup2(empty, STDIN_FILENO);
    INKEY(false);
    _exit(98);  // not reached: the end of input ends the run
}

TEST(RealTerminal, EndOfInputEndsTheRunInOrder) {
    const Outcome ended = run_on_terminal(read_past_end_of_input, press_a_key);
    EXPECT_TRUE(is_raw(ended.while_running));
    EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 1) << ended.status;
    EXPECT_NE(ended.output.find("HOOK"), std::string::npos) << ended.output;
    EXPECT_TRUE(is_cooked(ended.afterwards));
}

TEST(RealTerminal, OneWritePerAnswerToAKey) {
    int input[2];
    int output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        close(input[1]);
        close(output[0]);
        set_terminal(&REAL_TERMINAL);
        counted_writes = 0;
        DRAWBOX(20, 5, 1, 1);
        PUTSCREEN(2, 2, "Keys:");
        for (int i = 0; i < 3; ++i) {
            const char key = static_cast<char>(INKEY(false));
            PUTSCREEN(8 + i, 2, std::string_view(&key, 1));
            CURSOR(8 + i + 1, 2);
        }
        flush_output();
        _exit(counted_writes);
    }
    close(input[0]);
    close(output[1]);
    // All keys at once: the answers must still go out one by one, before each read.
    ASSERT_EQ(::write(input[1], "abc", 3), 3);
    std::string screen;
    read_until(output[0], screen, "c\x1B[02;11f");
    int status = 0;
    waitpid(pid, &status, 0);
    close(input[1]);
    close(output[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);  // the first screen, then one answer to each of 3 keys
    EXPECT_NE(screen.find("\x1B[02;02fKeys:\x1B[02;08fa\x1B[02;09f"), std::string::npos);
}

TEST(RealTerminal, BrokenOutputEndsTheRun) {
    EXPECT_EXIT(
        {
            int output[2];
            if (pipe(output) != 0) std::abort();
            close(output[0]);
            dup2(output[1], STDOUT_FILENO);
            set_terminal(&REAL_TERMINAL);
            RawModeGuard guard;  // standard input is no terminal here: only SIGPIPE is ignored
            PUTSCREEN(1, 1, "lost");
            flush_output();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "dorb: the terminal cannot be written to");
}

TEST(RealTerminal, InputWithoutATerminalEndsTheRunSayingWhy) {
    EXPECT_EXIT(
        {
            const int empty = open("/dev/null", O_RDONLY);
            dup2(empty, STDIN_FILENO);
            set_terminal(&REAL_TERMINAL);
            INKEY(false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "dorb: .*input.* ended");
}

void wait_for_a_key_and_exit_with_it() {
    RawModeGuard guard;
    announce_ready();
    _exit(static_cast<int>(INKEY(false)));
}

// Keys typed while the window is too small for the screen are not taken as answers to it.
void type_in_a_small_window(pid_t, int master) {
    std::string seen;
    const winsize small{20, 70, 0, 0};
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &small), 0);
    ASSERT_TRUE(read_until(master, seen, "80 x 24")) << seen;
    ASSERT_EQ(::write(master, "ab", 2), 2);
    // The keys have reached the program's input before the window grows again.
    int queued = 0;
    for (int tries = 0; tries < 500 && queued < 2; ++tries) {
        ioctl(terminal_slave, FIONREAD, &queued);
        if (queued < 2) usleep(1000);
    }
    ASSERT_EQ(queued, 2);
    const winsize large{24, 80, 0, 0};
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &large), 0);
    ASSERT_TRUE(read_until(master, seen, "READY")) << seen;  // the screen put back
    ASSERT_EQ(::write(master, "z", 1), 1);
}

TEST(RealTerminal, KeysTypedUnderTheSmallWindowMessageAreThrownAway) {
    const Outcome outcome =
        run_on_terminal(wait_for_a_key_and_exit_with_it, type_in_a_small_window);
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 'z')
        << outcome.status << " " << outcome.output;
}

}  // namespace
}  // namespace dorb::console
