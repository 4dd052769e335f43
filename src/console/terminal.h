#pragma once
// The one interface between the program and the outside world: bytes out, bytes in, whether
// standard input is a terminal, and the window size. Everything the console sends goes through
// one output buffer that is flushed before every read and at exit, so each answer to a key
// reaches the terminal in a single write.

#include <cstdint>
#include <string_view>

#include "console/key_decoder.h"
#include "console/narrow_code_page.h"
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

    // The keyboard's decoding state for this terminal's input.
    KeyDecoder& key_decoder() { return key_decoder_; }

  protected:
    // Never deleted through this interface; a trivial destructor lets a terminal in static
    // storage outlive the exit handlers that flush into it.
    ~Terminal() = default;

  private:
    KeyDecoder key_decoder_;
};

// The terminal every console operation talks to; the real one on descriptors 0 and 1 until
// set_terminal chooses another. set_terminal flushes pending output to the old terminal first.
Terminal& current_terminal();
void set_terminal(Terminal& next);

// The terminal's character set for all output, and for the keys of a Latin-1 terminal, from
// now on; UTF-8 until set.
void set_character_set(CharacterSet set);

// Appends the program's own bytes (its texts and control sequences) to the output buffer; code
// page 437 characters (128..255) go out in the terminal's character set (as UTF-8, or as the
// narrow forms of an 8-bit terminal), every other byte unchanged.
void write_output(util::TextView bytes);
// Appends a text as write_output does, with each control character a blank: only the program's
// own sequences (through write_output) reach the terminal as commands.
void write_text(util::TextView text);
// Sends the buffer to the current terminal. A failed write is fatal: the run ends with status 1.
void flush_output();
// Flushes, then reads one byte from the current terminal.
ReadStatus read_input(unsigned char& byte, int32_t timeout_ms);

// The smallest window the screens fit into.
inline constexpr int32_t MIN_COLUMNS = 80;
inline constexpr int32_t MIN_ROWS = 24;
inline constexpr std::string_view WINDOW_TOO_SMALL_MESSAGE =
    "DORB needs a terminal of at least 80 x 24 characters.";
// False when the current terminal is known to be smaller than MIN_COLUMNS x MIN_ROWS.
bool window_is_large_enough();

}  // namespace dorb::console
