#pragma once
// The one interface between the program and the outside world: bytes out, bytes in, whether
// standard input is a terminal, and the window size. Everything the console sends goes through
// one output buffer that is flushed before every read and at exit, so each answer to a key
// reaches the terminal in a single write. The terminal object keeps all of the console's state
// for it: the output buffer, the character set, the screen memory, the colours, the keyboard's
// decoding and the pause position.

#include <array>
#include <cstdint>
#include <string_view>

#include "console/colour_state.h"
#include "console/key_decoder.h"
#include "console/narrow_code_page.h"
#include "console/screen_memory.h"
#include "util/text.h"

namespace dorb::console {

enum class ReadStatus {
    byte,          // a byte arrived
    timeout,       // nothing arrived within the time asked for
    end_of_input,  // end of file or a read error: no byte will ever come
};

struct WindowSize {
    int32_t columns = 0;
    int32_t rows = 0;
    bool known = false;  // false when the output is not a terminal
};

// Where PAUSE puts its prompt (see console/keyboard.h).
struct PausePosition {
    int32_t column = 0;
    int32_t row = 0;
};

using EndOfRunHook = void (*)();

class Terminal {
  public:
    // Sends the bytes as they stand; false when the output is broken.
    virtual bool write_bytes(const char* data, std::size_t size) = 0;
    // Waits up to timeout_ms for one byte; a negative timeout waits as long as it takes.
    virtual ReadStatus read_byte(unsigned char& byte, int32_t timeout_ms) = 0;
    virtual bool input_is_terminal() = 0;
    virtual WindowSize window_size() = 0;
    // Called by the keyboard when a blocking read found the end of input. The real terminal
    // ends the run here and does not return; a terminal that returns makes INKEY answer Escape.
    virtual void end_of_input() = 0;

    // Appends the program's own bytes (its texts and control sequences) to the output buffer;
    // code page 437 characters (128..255) go out in the terminal's character set (as UTF-8,
    // or as the narrow forms of an 8-bit terminal), every other byte unchanged.
    void write_output(util::TextView bytes);
    // Appends a text as write_output does, with each control character a blank: only the
    // program's own sequences (through write_output) reach the terminal as commands.
    void write_text(util::TextView text);
    // Sends the buffer. A failed write is fatal: the run ends with status 1.
    void flush_output();
    // The character set for all output, and for the keys of a Latin-1 terminal, from now on;
    // UTF-8 until set.
    void set_character_set(CharacterSet set);
    // False when the window is known to be smaller than MIN_COLUMNS x MIN_ROWS.
    bool window_is_large_enough();

    // Sends the remembered screen again: every cell in its colours, then the cursor and the
    // colours where they were.
    void repaint_screen();
    // Shows only the small-window message; the remembered screen is kept for the repaint.
    void show_window_too_small();

    // The keyboard's decoding state for this terminal's input.
    KeyDecoder& key_decoder() { return key_decoder_; }
    ScreenMemory& screen_memory() { return screen_memory_; }
    ColourState& colour_state() { return colour_state_; }
    PausePosition& pause_position() { return pause_position_; }
    // The orderly end of a run that the user did not choose (end of input, a broken output):
    // flushes, runs the end-of-run hook, closes every file unit and exits with status; the
    // terminal is restored by the exit handlers of the raw-mode guard. A reason goes to
    // standard error first: "dorb: " and the reason on a line.
    [[noreturn]] void finish_run(int32_t status);
    [[noreturn]] void finish_run(int32_t status, std::string_view reason);
    // Work to do before the files are closed when the run ends so (nullptr for none).
    void set_end_of_run_hook(EndOfRunHook hook) { end_of_run_hook_ = hook; }

  protected:
    // Never deleted through this interface; a trivial destructor lets a terminal in static
    // storage outlive the exit handlers that flush into it.
    ~Terminal() = default;

  private:
    void put_character(char c);
    void put_byte(char c);
    void put_narrow(util::TextView bytes, bool blank_controls);
    void remember(char c) {
        if (!replaying_) screen_memory_.remember(c);
    }

    // Large enough for any one screen, so a screen normally goes out in one write.
    std::array<char, 32 * 1024> output_buffer_;
    std::size_t output_length_ = 0;
    bool output_broken_ = false;
    // Set while the screen memory's own output goes out, which it must not take in again.
    bool replaying_ = false;
    CharacterSet character_set_ = CharacterSet::utf8;
    KeyDecoder key_decoder_;
    ScreenMemory screen_memory_;
    ColourState colour_state_;
    PausePosition pause_position_;
    EndOfRunHook end_of_run_hook_ = nullptr;
};

// The terminal every console operation below talks to: none until the program's main (or a
// test) hands one in.
Terminal& current_terminal();
// Makes next (nullptr for none) the current terminal, pending output first flushed to the one
// before, which is returned.
Terminal* set_terminal(Terminal* next);

// The terminal handed in for this object's lifetime; the one before is current again after.
class TerminalInUse {
  public:
    explicit TerminalInUse(Terminal& terminal) : previous_(set_terminal(&terminal)) {}
    ~TerminalInUse() { set_terminal(previous_); }
    TerminalInUse(const TerminalInUse&) = delete;
    TerminalInUse& operator=(const TerminalInUse&) = delete;

  private:
    Terminal* previous_;
};

// The operations of the current terminal (see Terminal).
void set_character_set(CharacterSet set);
void write_output(util::TextView bytes);
void write_text(util::TextView text);
// Flushes the current terminal's output; nothing to do when there is none.
void flush_output();
// Flushes, then reads one byte from the current terminal.
ReadStatus read_input(unsigned char& byte, int32_t timeout_ms);

// The smallest window the screens fit into.
inline constexpr int32_t MIN_COLUMNS = 80;
inline constexpr int32_t MIN_ROWS = 24;
inline constexpr std::string_view WINDOW_TOO_SMALL_MESSAGE =
    "DORB needs a terminal of at least 80 x 24 characters.";
bool window_is_large_enough();

}  // namespace dorb::console
