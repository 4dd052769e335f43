/*
 * Runs the key loop for a one-line field and reports how the user left it. edit_line builds a
 * LineEdit over the caller's text and feeds it keys until handle returns false, then hands back
 * the exit code, the length and whether to store. The text is changed in place as keys arrive, so
 * a caller that gets false must ignore what is in it. Insert mode lives in the shared screen
 * layout, so it carries over from one field to the next.
 */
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

using console::Key;

// Control characters would reach the terminal as commands and the card as garbage.
bool is_printable(char c) {
    return util::is_printable(static_cast<unsigned char>(c));
}

class LineEdit {
  public:
    LineEdit(util::TextRef work, int32_t length, int32_t maximum, int32_t column, int32_t row,
             LineKind kind, std::span<const Key> exit_keys)
        : work_(work),
          length_(length),
          maximum_(maximum),
          column_(column),
          row_(row),
          kind_(kind),
          exit_keys_(exit_keys) {}

    // Handles one key; false once the edit has ended.
    bool handle(Key k);
    bool stored() const { return stored_; }
    EditExit exit() const { return exit_; }
    int32_t length() const { return length_; }

  private:
    char& at(int32_t p) { return work_[static_cast<std::size_t>(p - 1)]; }
    void leave(EditExit code, bool store) {
        exit_ = code;
        stored_ = store;
        done_ = true;
    }
    void move_cursor() { console::CURSOR(column_ + position_ - 1, row_); }
    void redraw();
    void delete_at_position();
    void backspace();
    void type(char c);
    void full_field_test(Key k);

    util::TextRef work_;
    int32_t length_;
    int32_t maximum_;
    int32_t column_;
    int32_t row_;
    LineKind kind_;
    std::span<const Key> exit_keys_;
    // Counts from 1 and stays between 1 and length_ + 1, the place just after the text. In a full
    // field that last place ends the edit.
    int32_t position_ = 1;
    EditExit exit_ = EditExit::ACCEPTED;
    bool first_key_ = true;
    bool stored_ = true;
    bool done_ = false;
};

void LineEdit::redraw() {
    // The full width is drawn, not just the text, so characters removed at the end are blanked on
    // the screen as well.
    const util::TextRef field = work_.sub(1, static_cast<std::size_t>(maximum_));
    if (kind_ == LineKind::text) util::CAPNAME(field);
    console::PUTSCREEN(column_, row_, field);
    move_cursor();
}

void LineEdit::delete_at_position() {
    if (position_ <= length_) {
        // With "ABCD" and the cursor on B, this gives "ACD" and the cursor stays at position 2.
        for (int32_t p = position_; p < length_; ++p) at(p) = at(p + 1);
        at(length_) = util::BLANK;
        --length_;
        first_key_ = false;
    }
    redraw();
}

void LineEdit::backspace() {
    if (position_ > 1) {
        // With "ABCD" and the cursor on C, B goes and the cursor moves to position 2. Just after
        // the text there is nothing to shift, and only the last character is blanked.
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
        // Runs from the right so that no character is overwritten before it is moved. With a
        // maximum of 5, typing X at position 2 of "ABCDE" gives "AXBCD", and the length stays 5.
        for (int32_t p = last; p >= position_; --p) at(p + 1) = at(p);
        length_ = length_ + 1 < maximum_ ? length_ + 1 : maximum_;
    }
    at(position_) = c;
    if (position_ > length_) length_ = position_;
    ++position_;
    first_key_ = false;
    redraw();
}

// Ends the edit once the cursor passes the end of a full field. Typing the last character leaves
// the exit at ACCEPTED. Moving right out of an unchanged field gives NEXT, because first_key_ is
// cleared by edits and not by cursor moves.
void LineEdit::full_field_test(Key k) {
    if (length_ == maximum_ && position_ > length_) {
        done_ = true;
        if (k == Key::RIGHT && first_key_) exit_ = EditExit::NEXT;
    }
}

bool LineEdit::handle(Key k) {
    const bool integer = kind_ == LineKind::integer;
    // Tested before the switch, so a caller's exit key wins over its usual editing meaning. Only
    // integer fields look at the list.
    if (integer && std::ranges::find(exit_keys_, k) != exit_keys_.end()) {
        leave(exit_by_key(k), false);
        return false;
    }
    switch (k) {
        case Key::ESCAPE:
        case Key::ALT_C:
        case Key::HELP:
            leave(exit_by_key(k), false);
            return false;
        case Key::F1:
            // Where most users look for help.
            leave(EditExit::HELP, false);
            return false;
        case Key::TAB:
        case Key::UP:
        case Key::SHIFT_TAB:
        case Key::DOWN:
            leave(exit_by_key(k), true);
            return false;
        case Key::ENTER:
            // Typed blanks count towards the length, so a field of blanks leaves here as ACCEPTED.
            leave(length_ == 0 ? EditExit::ACCEPTED_EMPTY : EditExit::ACCEPTED, true);
            return false;
        case Key::INSERT:
            card::SCREEN_LAYOUT.INSERT_MODE = !card::SCREEN_LAYOUT.INSERT_MODE;
            DISPLAY_INSERT_MODE();
            break;
        case Key::LEFT:
            if (position_ == 1) {
                leave(EditExit::PREVIOUS, true);
                return false;
            }
            --position_;
            move_cursor();
            break;
        case Key::RIGHT:
            if (position_ == length_ + 1) {
                leave(EditExit::NEXT, true);
                return false;
            }
            ++position_;
            move_cursor();
            break;
        case Key::HOME:
            position_ = 1;
            move_cursor();
            break;
        case Key::END:
            // In a full field the cursor stops on the last character, because one place further
            // would end the edit in full_field_test.
            position_ = length_ < maximum_ ? length_ + 1 : length_;
            move_cursor();
            break;
        case Key::DELETE:
            delete_at_position();
            break;
        case Key::BACKSPACE:
            backspace();
            break;
        default: {
            // In a text field these keys step the value only from the first position; further in
            // they are typed, as a hyphen in a name needs.
            if ((k == Key::PLUS || k == Key::MINUS) && (integer || position_ == 1)) {
                leave(exit_by_key(k), false);
                return false;
            }
            // A key the field does not use is refused, never typed as some other character.
            const bool character = console::is_character(k);
            const char c = static_cast<char>(console::character_of(k));
            const bool accepted = character && (kind_ == LineKind::text
                                                    ? is_printable(c)
                                                    : util::is_digit(c) || c == util::BLANK ||
                                                          (kind_ == LineKind::decimal && c == '.'));
            if (!accepted) {
                console::RINGBELL();
                // Returns ahead of full_field_test, so a refused key changes nothing and cannot
                // end the edit.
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

bool edit_line(EditExit& exit, util::TextRef work, int32_t& length, int32_t maximum, int32_t column,
               int32_t row, LineKind kind, std::span<const console::Key> exit_keys) {
    LineEdit edit(work, length, maximum, column, row, kind, exit_keys);
    DISPLAY_INSERT_MODE();
    console::CURSOR(column, row);
    while (edit.handle(console::INKEY(false))) {
    }
    // Only the label goes; INSERT_MODE keeps its setting for the next field.
    CLEAR_INSERT_MODE();
    exit = edit.exit();
    length = edit.length();
    return edit.stored();
}

}  // namespace dorb::fields
