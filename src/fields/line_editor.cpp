#include "fields/line_editor.h"

#include <algorithm>

#include "card/race_card.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "util/code_page.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

namespace key = console::key;

// Control characters would reach the terminal as commands and the card as garbage.
bool is_printable(char c) {
    return util::is_printable(static_cast<unsigned char>(c));
}

class LineEdit {
  public:
    LineEdit(util::TextRef work, int32_t length, int32_t maximum, int32_t column, int32_t row,
             LineKind kind, std::span<const int32_t> exit_codes)
        : work_(work),
          length_(length),
          maximum_(maximum),
          column_(column),
          row_(row),
          kind_(kind),
          exit_codes_(exit_codes) {}

    // Handles one key; false once the edit has ended.
    bool handle(int32_t k);
    bool stored() const { return stored_; }
    int32_t exit() const { return exit_; }
    int32_t length() const { return length_; }

  private:
    char& at(int32_t p) { return work_[static_cast<std::size_t>(p - 1)]; }
    void leave(int32_t code, bool store) {
        exit_ = code;
        stored_ = store;
        done_ = true;
    }
    void move_cursor() { console::CURSOR(column_ + position_ - 1, row_); }
    void redraw();
    void delete_at_position();
    void backspace();
    void type(char c);
    void full_field_test(int32_t k);

    util::TextRef work_;
    int32_t length_;
    int32_t maximum_;
    int32_t column_;
    int32_t row_;
    LineKind kind_;
    std::span<const int32_t> exit_codes_;
    int32_t position_ = 1;
    int32_t exit_ = exit_code::ACCEPTED;
    bool first_key_ = true;
    bool stored_ = true;
    bool done_ = false;
};

void LineEdit::redraw() {
    const util::TextRef field = work_.sub(1, static_cast<std::size_t>(maximum_));
    if (kind_ == LineKind::text) util::CAPNAME(field);
    console::PUTSCREEN(column_, row_, field);
    move_cursor();
}

void LineEdit::delete_at_position() {
    if (position_ <= length_) {
        for (int32_t p = position_; p < length_; ++p) at(p) = at(p + 1);
        at(length_) = util::BLANK;
        --length_;
        first_key_ = false;
    }
    redraw();
}

void LineEdit::backspace() {
    if (position_ > 1) {
        if (position_ <= length_) {
            for (int32_t p = position_; p <= length_; ++p) at(p - 1) = at(p);
        }
        at(length_) = util::BLANK;
        --length_;
        --position_;
        first_key_ = false;
    }
    redraw();
}

void LineEdit::type(char c) {
    if (card::SCREEN_LAYOUT.INSERT_MODE && position_ <= length_) {
        // The character at the end of a full field falls off: it is never stored unseen.
        const int32_t last = length_ < maximum_ ? length_ : maximum_ - 1;
        for (int32_t p = last; p >= position_; --p) at(p + 1) = at(p);
        length_ = length_ + 1 < maximum_ ? length_ + 1 : maximum_;
    }
    at(position_) = c;
    if (position_ > length_) length_ = position_;
    ++position_;
    first_key_ = false;
    redraw();
}

void LineEdit::full_field_test(int32_t k) {
    if (length_ == maximum_ && position_ > length_) {
        done_ = true;
        if (k == key::RIGHT && first_key_) exit_ = exit_code::NEXT;
    }
}

bool LineEdit::handle(int32_t k) {
    const bool integer = kind_ == LineKind::integer;
    if (integer && std::ranges::find(exit_codes_, k) != exit_codes_.end()) {
        leave(k, false);
        return false;
    }
    switch (k) {
        case key::ESCAPE:
        case key::ALT_C:
        case key::HELP:
            leave(k, false);
            return false;
        case key::F1:
            // Where most users look for help.
            leave(key::HELP, false);
            return false;
        case key::TAB:
        case key::UP:
        case key::SHIFT_TAB:
        case key::DOWN:
            leave(k, true);
            return false;
        case key::ENTER:
            leave(length_ == 0 ? exit_code::ACCEPTED_EMPTY : exit_code::ACCEPTED, true);
            return false;
        case key::INSERT:
            card::SCREEN_LAYOUT.INSERT_MODE = !card::SCREEN_LAYOUT.INSERT_MODE;
            DISPLAY_INSERT_MODE();
            break;
        case key::LEFT:
            if (position_ == 1) {
                leave(exit_code::PREVIOUS, true);
                return false;
            }
            --position_;
            move_cursor();
            break;
        case key::RIGHT:
            if (position_ == length_ + 1) {
                leave(exit_code::NEXT, true);
                return false;
            }
            ++position_;
            move_cursor();
            break;
        case key::HOME:
            position_ = 1;
            move_cursor();
            break;
        case key::END:
            position_ = length_ < maximum_ ? length_ + 1 : length_;
            move_cursor();
            break;
        case key::DELETE:
            delete_at_position();
            break;
        case key::BACKSPACE:
            backspace();
            break;
        default: {
            if ((k == key::PLUS || k == key::MINUS) && (integer || position_ == 1)) {
                leave(k, false);
                return false;
            }
            // A key the field does not use is refused, never typed as some other character.
            const bool character = k >= 0 && k < 256;
            const char c = static_cast<char>(k);
            const bool accepted = character && (kind_ == LineKind::text
                                                    ? is_printable(c)
                                                    : util::is_digit(c) || c == util::BLANK ||
                                                          (kind_ == LineKind::decimal && c == '.'));
            if (!accepted) {
                console::RINGBELL();
                return true;
            }
            type(c);
            break;
        }
    }
    full_field_test(k);
    return !done_;
}

}  // namespace

bool edit_line(int32_t& exit, util::TextRef work, int32_t& length, int32_t maximum, int32_t column,
               int32_t row, LineKind kind, std::span<const int32_t> exit_codes) {
    LineEdit edit(work, length, maximum, column, row, kind, exit_codes);
    DISPLAY_INSERT_MODE();
    console::CURSOR(column, row);
    while (edit.handle(console::INKEY(false))) {
    }
    CLEAR_INSERT_MODE();
    exit = edit.exit();
    length = edit.length();
    return edit.stored();
}

}  // namespace dorb::fields
