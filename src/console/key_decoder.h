#pragma once
// Turns the bytes a terminal sends for keys into key codes: escape sequences into the PC's
// extended key codes, UTF-8 into code page 437 characters. Pure: bytes and elapsed time in,
// key codes out; no terminal needed.

#include <array>
#include <cstdint>
#include <string_view>

#include "console/key_codes.h"

namespace dorb::console {

class KeyDecoder {
  public:
    // A lone ESC is the Escape key once this long has passed without a further byte.
    static constexpr int32_t ESCAPE_DELAY_MS = 50;

    enum class Answer {
        complete,  // a key is ready (take it with next_key)
        partial,   // a sequence has begun: more bytes, or time, are needed
        invalid,   // an unknown sequence was consumed whole; it is ignored
        refused,   // a character without a code page 437 form: the caller rings the bell
    };

    // One byte from the terminal. A byte that cannot continue the sequence under way ends it
    // and starts the next key (a pending lone ESC then becomes Escape first).
    Answer feed(unsigned char byte);
    // Time that passed with no byte since the last feed. Partial while still waiting; complete
    // when the wait made a key (a lone ESC is Escape); invalid when it ended an unfinished
    // sequence, or when nothing was under way.
    Answer elapse(int32_t milliseconds);
    // The oldest decoded key not taken yet.
    bool next_key(Key& key);
    // True while a sequence is under way (the caller waits at most ESCAPE_DELAY_MS for more).
    bool in_sequence() const { return state_ != State::ground; }
    // A Latin-1 terminal sends each character beyond ASCII as one byte, not as UTF-8.
    void take_latin1(bool latin1) { latin1_ = latin1; }

  private:
    enum class State { ground, escape, csi, ss3, linux_function, utf8 };

    Answer start(unsigned char byte);
    // What came between ESC and the sequence's parameters: "[", "O" or "[[".
    std::string_view introducer() const;
    Answer emit(Key key);
    Answer ignore();

    State state_ = State::ground;
    int32_t waited_ms_ = 0;
    int32_t first_parameter_ = 0;  // the first number of a CSI sequence
    bool in_first_parameter_ = true;
    bool unusual_ = false;  // a private marker or intermediate byte: not a key
    bool bare_ = true;      // nothing yet after the introducer
    bool latin1_ = false;
    uint32_t code_point_ = 0;
    int32_t continuation_bytes_ = 0;
    uint32_t smallest_code_point_ = 0;  // anything below is an overlong form
    std::array<Key, 4> keys_{};
    std::size_t key_count_ = 0;
};

}  // namespace dorb::console
