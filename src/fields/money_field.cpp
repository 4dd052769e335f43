// Dollars and cents: typed with a decimal point, held as whole cents.

#include <algorithm>

#include "card/record_fields.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "fields/line_editor.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

using Field = util::Text<card::MONEY_MAX_WIDTH>;

// The cents of the typed text: at most one point and two decimals; false for anything else.
bool read_money(util::TextView typed, int32_t& cents) {
    int32_t decimals = -1;
    for (const char c : typed) {
        if (c == '.') {
            if (decimals >= 0) return false;
            decimals = 0;
        } else if (util::is_digit(c) && decimals >= 0) {
            if (++decimals > 2) return false;
        }
    }
    card::record::Decimal amount;
    if (!card::record::get_decimal(typed, 1, static_cast<int32_t>(typed.size()), amount))
        return false;
    cents = amount.hundredths;
    return true;
}

// One line edit; true when it ended in a way that stores the value.
bool edit_money(EditExit& key, int32_t& cents, int32_t width, int32_t column, int32_t row) {
    const auto w = static_cast<std::size_t>(width);
    Field field;
    card::label_money(field.sub(1, w), cents);
    // The amount is edited from its first character.
    int32_t length = 0;
    Field work;
    const int32_t shown = util::STRLEN(field.sub(1, w));
    for (int32_t p = 1; p <= shown; ++p)
        if (field[static_cast<std::size_t>(p - 1)] != util::BLANK)
            work[static_cast<std::size_t>(length++)] = field[static_cast<std::size_t>(p - 1)];
    console::PUTSCREEN(column, row, work.sub(1, w));
    if (!edit_line(key, work, length, width, column, row, LineKind::decimal)) return false;
    if (util::STRLEN(work.sub(1, w)) == 0) {
        if (key == EditExit::ACCEPTED) key = EditExit::ACCEPTED_EMPTY;
        cents = -1;
        return true;
    }
    int32_t typed = 0;
    // Text that is no amount (two points, three decimals) is refused like a value out of range.
    cents = read_money(work.sub(1, w), typed) ? typed : -2;
    return true;
}

}  // namespace

void enter_money(EditExit& key, int32_t& cents, int32_t maximum, int32_t width, int32_t column,
                 int32_t row) {
    const int32_t field_width = std::clamp(width, 1, card::MONEY_MAX_WIDTH);
    auto illegal = [&] { return cents != -1 && (cents < 0 || cents > maximum); };
    int32_t previous = -1;
    bool done = false;
    for (;;) {
        if (illegal()) {
            DISPLAY_ERROR(message::ILLEGAL_ENTRY);
            cents = previous;
            done = false;
        } else {
            previous = cents;
        }
        show_money(cents, field_width, column, row);
        if (done) return;
        const int32_t before = cents;
        const bool stored = edit_money(key, cents, field_width, column, row);
        CLEAR_ERROR();
        if (!stored) cents = before;
        switch (key) {
            case EditExit::ESCAPE:
            case EditExit::HELP:
                // The field shows the amount kept, not the text left behind.
                show_money(cents, field_width, column, row);
                return;
            case EditExit::CLEAR:
                if (cents == -1) {
                    done = true;
                } else {
                    cents = -1;
                }
                break;
            default:
                done = true;
                break;
        }
    }
}

void show_money(int32_t cents, int32_t width, int32_t column, int32_t row) {
    const auto w = static_cast<std::size_t>(std::clamp(width, 1, card::MONEY_MAX_WIDTH));
    Field form;
    card::label_money(form.sub(1, w), cents);
    console::PUTSCREEN(column, row, form.sub(1, w));
}

}  // namespace dorb::fields
