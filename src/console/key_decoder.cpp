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
    int32_t key;
};

constexpr Sequence SEQUENCES[] = {
    // Cursor keys: xterm, VTE, tmux, Linux console (cursor-key normal mode).
    {"[", 0, 'A', key::UP},
    {"[", 0, 'B', key::DOWN},
    {"[", 0, 'C', key::RIGHT},
    {"[", 0, 'D', key::LEFT},
    // Cursor keys in application mode: xterm, VTE, tmux, screen.
    {"O", 0, 'A', key::UP},
    {"O", 0, 'B', key::DOWN},
    {"O", 0, 'C', key::RIGHT},
    {"O", 0, 'D', key::LEFT},
    // Home and End: xterm, VTE (normal and application mode).
    {"[", 0, 'H', key::HOME},
    {"[", 0, 'F', key::END},
    {"O", 0, 'H', key::HOME},
    {"O", 0, 'F', key::END},
    // Home and End: Linux console, tmux and screen (1, 4); rxvt (7, 8).
    {"[", 1, '~', key::HOME},
    {"[", 4, '~', key::END},
    {"[", 7, '~', key::HOME},
    {"[", 8, '~', key::END},
    // Editing keypad: every VT220-style terminal.
    {"[", 2, '~', key::INSERT},
    {"[", 3, '~', key::DELETE},
    {"[", 5, '~', key::PAGE_UP},
    {"[", 6, '~', key::PAGE_DOWN},
    // Shift-Tab (back tab): xterm, VTE, tmux, Linux console.
    {"[", 0, 'Z', key::SHIFT_TAB},
    // F1-F4: xterm, VTE, tmux (SS3); xterm with a modifier (CSI 1 ; m P..S); rxvt (11~..14~).
    {"O", 0, 'P', key::F1},
    {"O", 0, 'Q', key::F1 + 1},
    {"O", 0, 'R', key::F1 + 2},
    {"O", 0, 'S', key::F1 + 3},
    {"[", 0, 'P', key::F1},
    {"[", 0, 'Q', key::F1 + 1},
    {"[", 0, 'R', key::F1 + 2},
    {"[", 0, 'S', key::F1 + 3},
    {"[", 11, '~', key::F1},
    {"[", 12, '~', key::F1 + 1},
    {"[", 13, '~', key::F1 + 2},
    {"[", 14, '~', key::F1 + 3},
    // F5-F10: every VT220-style terminal (16 is skipped by design of the VT220).
    {"[", 15, '~', key::F1 + 4},
    {"[", 17, '~', key::F1 + 5},
    {"[", 18, '~', key::F1 + 6},
    {"[", 19, '~', key::F1 + 7},
    {"[", 20, '~', key::F1 + 8},
    {"[", 21, '~', key::F10},
    // F1-F5: Linux console.
    {"[[", 0, 'A', key::F1},
    {"[[", 0, 'B', key::F1 + 1},
    {"[[", 0, 'C', key::F1 + 2},
    {"[[", 0, 'D', key::F1 + 3},
    {"[[", 0, 'E', key::F1 + 4},
};

// PC scan codes of the letters a..z; Alt plus a letter arrives as ESC and the letter.
constexpr int32_t LETTER_SCAN_CODES[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool is_letter(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

int32_t alt_key(unsigned char letter) {
    const int32_t index = letter >= 'a' ? letter - 'a' : letter - 'A';
    return key::EXTENDED + LETTER_SCAN_CODES[index];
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

int32_t sequence_key(std::string_view introducer, int32_t number, unsigned char final_byte) {
    for (const Sequence& s : SEQUENCES) {
        if (s.introducer.view() != introducer || s.final_byte != static_cast<char>(final_byte))
            continue;
        if (final_byte != '~' || s.number == number) return s.key;
    }
    return key::NONE;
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
                emit(key::ESCAPE);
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
                const int32_t key =
                    unusual_ ? key::NONE : sequence_key(introducer(), first_parameter_, byte);
                return key != key::NONE ? emit(key) : ignore();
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
                return emit(character);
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
    if (state_ == State::escape) return emit(key::ESCAPE);
    // ESC O alone is Alt-O (Alt-Shift-O on most terminals); anything longer stays unfinished.
    if (state_ == State::ss3 && bare_) return emit(alt_key('O'));
    return ignore();
}

bool KeyDecoder::next_key(int32_t& key) {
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
    if (byte == 127 || byte == 8) return emit(key::BACKSPACE);
    if (byte == 10) return emit(key::ENTER);
    if (byte < 0x80) return emit(byte);
    if (latin1_) {
        unsigned char character = 0;
        return util::unicode_to_cp437(byte, character) ? emit(character) : Answer::refused;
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

KeyDecoder::Answer KeyDecoder::emit(int32_t key) {
    state_ = State::ground;
    if (key_count_ < keys_.size()) keys_[key_count_++] = key;
    return Answer::complete;
}

KeyDecoder::Answer KeyDecoder::ignore() {
    state_ = State::ground;
    return Answer::invalid;
}

}  // namespace dorb::console
