#pragma once
// The terminal on file descriptors 0 and 1, and the guard that keeps it in raw mode while the
// program runs. The program's main makes the one real terminal and hands it in.

#include "console/terminal.h"

namespace dorb::console {

class RealTerminal final : public Terminal {
  public:
    bool write_bytes(const char* data, std::size_t size) override;
    ReadStatus read_byte(unsigned char& byte, int32_t timeout_ms) override;
    bool input_is_terminal() override;  // asks the system once
    WindowSize window_size() override;
    [[noreturn]] void end_of_input() override;  // ends the run with status 1, saying why

  private:
    void answer_resize();
    int32_t input_is_terminal_ = -1;  // -1 not asked yet
};

// Puts the terminal on standard input into raw mode (no echo, no line editing, no signals from
// keys, 8-bit) for its lifetime, and restores the saved mode on every way out: destruction,
// exit() from anywhere, SIGINT, SIGTERM, SIGHUP and SIGQUIT (restore, then die of the signal).
// SIGTSTP restores before the stop and SIGCONT enters raw mode again; after SIGWINCH the next
// wait for a key puts the screen back (or shows the small-window message). Does nothing when
// standard input is not a terminal. One guard per process.
class RawModeGuard {
  public:
    RawModeGuard();
    ~RawModeGuard();
    RawModeGuard(const RawModeGuard&) = delete;
    RawModeGuard& operator=(const RawModeGuard&) = delete;
};

}  // namespace dorb::console
