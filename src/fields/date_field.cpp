/*
 * Edits a date as month, day and year parts and stores it as a day number. ENTER_DATE builds a
 * DateKind from the stored date and hands it to run_compound, which calls back to draw, check,
 * step and encode the parts. The caller's DateReference links successive edits: the first complete
 * date fixes it, and later edits use it to propose a year once month and day are given.
 */
#include <array>

#include "card/labels.h"
#include "console/screen_output.h"
#include "fields/compound_field.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "util/dates.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

enum DateSubField : int32_t { MONTH = 1, DAY = 2, YEAR = 3 };

// February has 29 days here because the year is normally entered last; illegal() settles leap
// years on the year part.
constexpr std::array<int32_t, 12> MONTH_LENGTHS = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Sub-fields count from 1, so the first element is only a filler; the others are column offsets
// from the start of the field.
constexpr std::array<int32_t, 4> OFFSETS = {0, 0, 3, 6};  // by sub-field
constexpr int32_t PART_WIDTH = 2;
constexpr int32_t CENTURY_YEARS = 100;

bool is_month(int32_t month) {
    return month >= 1 && month <= 12;
}

// 31 when the month is not known.
int32_t month_length(int32_t month) {
    return is_month(month) ? MONTH_LENGTHS[static_cast<std::size_t>(month - 1)] : 31;
}

int32_t day_number(int32_t year, int32_t month, int32_t day) {
    int32_t date = 0;
    util::DATEED(date, year, month, day, util::DATEED_ENCODE);
    return date;
}

class DateKind final : public PartsKind {
  public:
    DateKind(int32_t date, DateReference& reference, int32_t column, int32_t row)
        : reference_(reference), column_(column), row_(row) {
        const card::DateParts parts = card::decode_date(date);
        // The order must match DateSubField, since part() indexes by those numbers.
        parts_ = {parts.month, parts.day, parts.year};
    }

    void show() override {
        util::Text<card::DATE_WIDTH> form;
        card::date_form(form, card::DateParts{part(MONTH), part(DAY), part(YEAR)});
        if (part(MONTH) == -1) form.sub(1, 2).assign("mm");
        if (part(DAY) == -1) form.sub(4, 5).assign("dd");
        if (part(YEAR) == -1) form.sub(7, 8).assign("yy");
        console::PUTSCREEN(column_, row_, form);
    }

    bool illegal(int32_t sub_field) const override {
        const int32_t month = part(MONTH);
        const int32_t day = part(DAY);
        switch (sub_field) {
            case MONTH:
                return month != -1 && !is_month(month);
            case DAY:
                // The upper limit applies only with a valid month: 31 is refused for month 4 but
                // accepted while the month is blank. run_compound checks the day again once the
                // date is complete.
                return day != -1 && (day < 1 || (is_month(month) && day > month_length(month)));
            default:
                // February 29 in a common year is charged to the year, so the user is sent there
                // rather than to the day.
                return complete() && !util::LEAP_YEAR(part(YEAR)) && month == 2 && day == 29;
        }
    }

    void edit(EditExit& k, int32_t sub_field) override {
        // A year already present is never replaced; the proposal needs month and day to compare
        // with the reference.
        if (sub_field == YEAR && part(YEAR) == -1 && part(MONTH) != -1 && part(DAY) != -1)
            propose_year();
        ENTER_INTEGER_VALUE(k, -1, part(sub_field), PART_WIDTH, column_ + offset(sub_field), row_);
    }

    int32_t encode() override {
        const int32_t date = day_number(part(YEAR), part(MONTH), part(DAY));
        // Only the first complete date after a reset becomes the reference; later ones leave it
        // alone, so they do not shift the years proposed afterwards. run_compound calls this only
        // when all parts are legal.
        if (!reference_.set) {
            reference_.date = date;
            reference_.year = part(YEAR) % CENTURY_YEARS;
            reference_.set = true;
        }
        return date;
    }

    void finish(int32_t value) override { SHOW_DATE(value, column_, row_); }

  protected:
    void step_part(int32_t sub_field, int32_t direction) override {
        switch (sub_field) {
            case MONTH:
                ADJACENT_VALUE(part(MONTH), -1, 1, 12, 1, direction);
                break;
            case DAY:
                // The wrap follows the month: in month 4, + on day 30 gives 1.
                ADJACENT_VALUE(part(DAY), -1, 1, month_length(part(MONTH)), 1, direction);
                break;
            default:
                // An empty year starts from the reference year, then steps within 0..99.
                ADJACENT_VALUE(part(YEAR), reference_.year, 1, CENTURY_YEARS - 1, 0, direction);
                break;
        }
    }

  private:
    static int32_t offset(int32_t sub_field) {
        return OFFSETS[static_cast<std::size_t>(sub_field)];
    }

    // Past performances come before the reference date: the year of the reference, or the one
    // before when month and day are not earlier in the year than the reference.
    void propose_year() {
        int32_t year = 0;
        if (!reference_.set) {
            // With no reference yet, the system date supplies the year, which is also kept as the
            // starting point for + and -.
            int32_t system_year = 0;
            int32_t system_month = 0;
            int32_t system_day = 0;
            util::Text<9> text;
            util::SYSDATE(system_year, system_day, system_month, text);
            reference_.year = system_year % CENTURY_YEARS;
            year = reference_.year;
        } else {
            year = reference_.year;
            // With a reference of 3/15 in year 24, 3/10 proposes 24, while 3/15 and 4/2 propose
            // 23. Year 0 steps back to 99.
            if (day_number(year, part(MONTH), part(DAY)) >= reference_.date)
                year = year == 0 ? CENTURY_YEARS - 1 : year - 1;
        }
        part(YEAR) = year;
        util::Text<PART_WIDTH> digits;
        util::CVTINT(digits, 2, PART_WIDTH, year);
        // show() has already run in this pass and left "yy" on the screen, so the proposed digits
        // are drawn over it before the edit starts.
        console::PUTSCREEN(column_ + offset(YEAR), row_, digits);
    }

    // Refers to the caller's object, which must outlive this editor and carries the reference date
    // from one ENTER_DATE call to the next.
    DateReference& reference_;
    int32_t column_;
    int32_t row_;
};

}  // namespace

void ENTER_DATE(EditExit& key, int32_t& date, DateReference& reference, int32_t column,
                int32_t row) {
    DateKind kind(date, reference, column, row);
    run_compound(key, date, kind);
}

void SHOW_DATE(int32_t date, int32_t column, int32_t row) {
    util::Text<card::DATE_WIDTH> form;
    card::date_form(form, card::decode_date(date));
    console::PUTSCREEN(column, row, form);
}

void RESET_DEFAULT_DATE(DateReference& reference) {
    // Clearing the flag is enough for the date, which is not read again until encode() has set it
    // anew.
    reference.set = false;
}

}  // namespace dorb::fields
