#include "console/key_decoder.h"

#include <string_view>

#include "console/key_codes.h"
#include "util/code_page.h"

namespace dorb::console {

namespace {

constexpr unsigned char ESC = 0x1B;

// Escape sequences of the keys, after ESC and the introducer ("[" for CSI, "O" for SS3, "[["
// for the Linux console's function keys). For finals other than '~' the number is a modifier
// (ESC [ 1 ; 5 A is Ctrl-Up) and is ignored, so modified keys decode as the plain key; for '~'
// the number names the key.
// What came between ESC and the parameters, held in the table itself (which so needs no
// relocation) with its length.
struct Introducer {
    char bytes[2];
    std::size_t size;
    constexpr Introducer(const char* text)
        : bytes{text[0], text[0] != '\0' ? text[1] : '\0'},
          size(std::char_traits<char>::length(text)) {}
    std::string_view view() const { return {bytes, size}; }
};

struct Sequence {
    Introducer introducer;
    int32_t number;  // for '~' only
    char final_byte;
    Key key;
};

constexpr Sequence SEQUENCES[] = {
    // Cursor keys: xterm, VTE, tmux, Linux console (cursor-key normal mode).
    {"[", 0, 'A', Key::UP},
    {"[", 0, 'B', Key::DOWN},
    {"[", 0, 'C', Key::RIGHT},
    {"[", 0, 'D', Key::LEFT},
    // Cursor keys in application mode: xterm, VTE, tmux, screen.
    {"O", 0, 'A', Key::UP},
    {"O", 0, 'B', Key::DOWN},
    {"O", 0, 'C', Key::RIGHT},
    {"O", 0, 'D', Key::LEFT},
    // Home and End: xterm, VTE (normal and application mode).
    {"[", 0, 'H', Key::HOME},
    {"[", 0, 'F', Key::END},
    {"O", 0, 'H', Key::HOME},
    {"O", 0, 'F', Key::END},
    // Home and End: Linux console, tmux and screen (1, 4); rxvt (7, 8).
    {"[", 1, '~', Key::HOME},
    {"[", 4, '~', Key::END},
    {"[", 7, '~', Key::HOME},
    {"[", 8, '~', Key::END},
    // Editing keypad: every VT220-style terminal.
    {"[", 2, '~', Key::INSERT},
    {"[", 3, '~', Key::DELETE},
    {"[", 5, '~', Key::PAGE_UP},
    {"[", 6, '~', Key::PAGE_DOWN},
    // Shift-Tab (back tab): xterm, VTE, tmux, Linux console.
    {"[", 0, 'Z', Key::SHIFT_TAB},
    // F1-F4: xterm, VTE, tmux (SS3); xterm with a modifier (CSI 1 ; m P..S); rxvt (11~..14~).
    {"O", 0, 'P', function_key(1)},
    {"O", 0, 'Q', function_key(2)},
    {"O", 0, 'R', function_key(3)},
    {"O", 0, 'S', function_key(4)},
    {"[", 0, 'P', function_key(1)},
    {"[", 0, 'Q', function_key(2)},
    {"[", 0, 'R', function_key(3)},
    {"[", 0, 'S', function_key(4)},
    {"[", 11, '~', function_key(1)},
    {"[", 12, '~', function_key(2)},
    {"[", 13, '~', function_key(3)},
    {"[", 14, '~', function_key(4)},
    // F5-F10: every VT220-style terminal (16 is skipped by design of the VT220).
    {"[", 15, '~', function_key(5)},
    {"[", 17, '~', function_key(6)},
    {"[", 18, '~', function_key(7)},
    {"[", 19, '~', function_key(8)},
    {"[", 20, '~', function_key(9)},
    {"[", 21, '~', function_key(10)},
    // F1-F5: Linux console.
    {"[[", 0, 'A', function_key(1)},
    {"[[", 0, 'B', function_key(2)},
    {"[[", 0, 'C', function_key(3)},
    {"[[", 0, 'D', function_key(4)},
    {"[[", 0, 'E', function_key(5)},
};

// PC scan codes of the letters a..z; Alt plus a letter arrives as ESC and the letter.
constexpr int32_t LETTER_SCAN_CODES[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool is_letter(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

Key alt_key(unsigned char letter) {
    const int32_t index = letter >= 'a' ? letter - 'a' : letter - 'A';
    return extended_key(LETTER_SCAN_CODES[index]);
}

bool is_parameter(unsigned char byte) {
    return byte >= 0x30 && byte <= 0x3F;
}
bool is_intermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x2F;
}
bool is_final(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

Key sequence_key(std::string_view introducer, int32_t number, unsigned char final_byte) {
    for (const Sequence& s : SEQUENCES) {
        if (s.introducer.view() != introducer || s.final_byte != static_cast<char>(final_byte))
            continue;
        if (final_byte != '~' || s.number == number) return s.key;
    }
    return Key::NONE;
}

}  // namespace

KeyDecoder::Answer KeyDecoder::feed(unsigned char byte) {
    waited_ms_ = 0;
    switch (state_) {
        case State::ground:
            return start(byte);
        case State::escape:
            if (byte == '[' || byte == 'O') {
                state_ = byte == '[' ? State::csi : State::ss3;
                first_parameter_ = 0;
                in_first_parameter_ = true;
                unusual_ = false;
                bare_ = true;
                return Answer::partial;
            }
            if (is_letter(byte)) return emit(alt_key(byte));
            if (byte >= 0x20 && byte < 0x7F) return ignore();
            {
                // ESC, a control byte or a UTF-8 character: the ESC was the Escape key alone.
                emit(Key::ESCAPE);
                const Answer next = start(byte);
                return next == Answer::partial ? Answer::complete : next;
            }
        case State::csi:
        case State::ss3:
        case State::linux_function:
            if (state_ == State::csi && bare_ && byte == '[') {
                state_ = State::linux_function;
                bare_ = false;
                return Answer::partial;
            }
            bare_ = false;
            if (is_parameter(byte)) {
                if (byte >= '0' && byte <= '9' && in_first_parameter_) {
                    if (first_parameter_ < 1000)
                        first_parameter_ = first_parameter_ * 10 + (byte - '0');
                } else if (byte == ';' || byte == ':') {
                    in_first_parameter_ = false;
                } else if (byte >= '<') {
                    unusual_ = true;  // private marker: not a key
                }
                return Answer::partial;
            }
            if (is_intermediate(byte)) {
                unusual_ = true;
                return Answer::partial;
            }
            if (is_final(byte)) {
                const Key key =
                    unusual_ ? Key::NONE : sequence_key(introducer(), first_parameter_, byte);
                return key != Key::NONE ? emit(key) : ignore();
            }
            state_ = State::ground;  // broken off: the byte starts the next key
            return start(byte);
        case State::utf8:
            if (byte >= 0x80 && byte <= 0xBF) {
                code_point_ = (code_point_ << 6) | (byte & 0x3F);
                if (--continuation_bytes_ > 0) return Answer::partial;
                state_ = State::ground;
                unsigned char character = 0;
                if (code_point_ < smallest_code_point_ ||
                    !util::unicode_to_cp437(code_point_, character))
                    return Answer::refused;
                return emit(character_key(character));
            }
            state_ = State::ground;  // broken off: the byte starts the next key
            return start(byte);
    }
    return Answer::invalid;
}

KeyDecoder::Answer KeyDecoder::elapse(int32_t milliseconds) {
    if (state_ == State::ground) return Answer::invalid;
    waited_ms_ += milliseconds;
    if (waited_ms_ < ESCAPE_DELAY_MS) return Answer::partial;
    if (state_ == State::escape) return emit(Key::ESCAPE);
    // ESC O alone is Alt-O (Alt-Shift-O on most terminals); anything longer stays unfinished.
    if (state_ == State::ss3 && bare_) return emit(alt_key('O'));
    return ignore();
}

bool KeyDecoder::next_key(Key& key) {
    if (key_count_ == 0) return false;
    key = keys_[0];
    for (std::size_t i = 1; i < key_count_; ++i) keys_[i - 1] = keys_[i];
    --key_count_;
    return true;
}

KeyDecoder::Answer KeyDecoder::start(unsigned char byte) {
    state_ = State::ground;
    if (byte == ESC) {
        state_ = State::escape;
        return Answer::partial;
    }
    if (byte == 127 || byte == 8) return emit(Key::BACKSPACE);
    if (byte == 10) return emit(Key::ENTER);
    if (byte < 0x80) return emit(character_key(byte));
    if (latin1_) {
        unsigned char character = 0;
        return util::unicode_to_cp437(byte, character) ? emit(character_key(character))
                                                       : Answer::refused;
    }
    // A UTF-8 lead byte opens a character of two, three or four bytes.
    if (byte >= 0xC2 && byte <= 0xDF) {
        continuation_bytes_ = 1;
        smallest_code_point_ = 0x80;
        code_point_ = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        continuation_bytes_ = 2;
        smallest_code_point_ = 0x800;
        code_point_ = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        continuation_bytes_ = 3;
        smallest_code_point_ = 0x10000;
        code_point_ = byte & 0x07;
    } else {
        return Answer::refused;
    }
    state_ = State::utf8;
    return Answer::partial;
}

std::string_view KeyDecoder::introducer() const {
    if (state_ == State::ss3) return "O";
    return state_ == State::linux_function ? "[[" : "[";
}

KeyDecoder::Answer KeyDecoder::emit(Key key) {
    state_ = State::ground;
    if (key_count_ < keys_.size()) keys_[key_count_++] = key;
    return Answer::complete;
}

KeyDecoder::Answer KeyDecoder::ignore() {
    state_ = State::ground;
    return Answer::invalid;
}

}  // namespace dorb::console
