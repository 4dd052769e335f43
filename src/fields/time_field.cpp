/*
 * Edits a race time as minutes, seconds and fifths, each a small integer field of its own. The
 * time is decoded into parts on construction, run_compound works on them through the overrides
 * here, and encode joins them into one value again. A part of -1 is empty.
 */
#include <array>

#include "card/labels.h"
#include "console/screen_output.h"
#include "fields/compound_field.h"
#include "fields/editing.h"
#include "fields/field_editors.h"

namespace dorb::fields {

namespace {

// Numbering starts at 1, so entry 0 of the tables below is only filler.
enum TimeSubField : int32_t { MINUTES = 1, SECONDS = 2, FIFTHS = 3 };

// By sub-field: position in the field, width and largest value.
constexpr std::array<int32_t, 4> OFFSETS = {0, 0, 2, 5};
constexpr std::array<int32_t, 4> WIDTHS = {0, 1, 2, 1};
// Fifths stop at 4 because five of them make a second.
constexpr std::array<int32_t, 4> MAXIMA = {0, 9, 59, 4};

class TimeKind final : public PartsKind {
  public:
    TimeKind(int32_t time, int32_t column, int32_t row) : column_(column), row_(row) {
        const card::TimeParts parts = card::decode_time(time);
        // Must follow the sub-field numbering: minutes, seconds, fifths.
        parts_ = {parts.minutes, parts.seconds, parts.fifths};
    }

    void show() override {
        util::Text<card::TIME_WIDTH> form;
        card::time_form(form, card::TimeParts{part(MINUTES), part(SECONDS), part(FIFTHS)});
        // An empty part shows a letter in its place, so the user sees what belongs there.
        if (part(MINUTES) == -1) form.sub(1, 1).assign("m");
        if (part(SECONDS) == -1) form.sub(3, 4).assign("ss");
        if (part(FIFTHS) == -1) form.sub(6, 6).assign("f");
        console::PUTSCREEN(column_, row_, form);
    }

    bool illegal(int32_t sub_field) const override {
        const int32_t value = part(sub_field);
        // Empty is legal here; for seconds 59 passes and 60 is refused.
        return value != -1 && (value < 0 || value > maximum(sub_field));
    }

    void edit(EditExit& k, int32_t sub_field) override {
        // With the field at column 10, seconds are edited at column 12 and fifths at column 15.
        ENTER_INTEGER_VALUE(k, -1, part(sub_field), at(WIDTHS, sub_field),
                            column_ + at(OFFSETS, sub_field), row_);
    }

    int32_t encode() override {
        return card::encode_time(card::TimeParts{part(MINUTES), part(SECONDS), part(FIFTHS)});
    }

    void finish(int32_t value) override { SHOW_TIME(value, column_, row_); }

  protected:
    void step_part(int32_t sub_field, int32_t direction) override {
        // Having no default, an empty part steps up to 0 or down to its maximum. Seconds wrap from
        // 59 to 0 without carrying into minutes.
        ADJACENT_VALUE(part(sub_field), -1, 1, maximum(sub_field), 0, direction);
    }

  private:
    static int32_t at(const std::array<int32_t, 4>& table, int32_t sub_field) {
        return table[static_cast<std::size_t>(sub_field)];
    }
    static int32_t maximum(int32_t sub_field) { return at(MAXIMA, sub_field); }

    int32_t column_;
    int32_t row_;
};

}  // namespace

void ENTER_TIME(EditExit& key, int32_t& time, int32_t column, int32_t row) {
    TimeKind kind(time, column, row);
    run_compound(key, time, kind);
}

void SHOW_TIME(int32_t time, int32_t column, int32_t row) {
    util::Text<card::TIME_WIDTH> form;
    card::LABEL_TIME(form, time);
    console::PUTSCREEN(column, row, form);
}

}  // namespace dorb::fields
