/*
 * Makes the line of one race, field by field. The track and date go straight into the row, while
 * the figures are gathered in a Numbers on the stack and appended together. A value that is not
 * known still leaves its comma, so later values stay in their columns. The order of the calls in
 * make has to match the names in csv_header, and a column added to one must be added to the other.
 */
#include "backtest/csv_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "backtest/figures.h"
#include "backtest/grouping.h"
#include "predict/prediction.h"
#include "util/csv_field.h"

namespace dorb::backtest {

namespace {

// Each field ends in a comma; the row's last one becomes its line end.
void add_text(std::string& row, std::string_view value) {
    util::append_csv_field(row, value);
    row += ',';
}

// The fields of numbers that follow a row's texts, written in place: a number never needs
// quoting. Room for every field at its longest.
class Numbers {
  public:
    // Nothing here checks for the end of the buffer: its size rests on FIELDS, which must cover
    // the calls make can reach.
    void add(int32_t value, bool known) {
        if (known) end_ = std::to_chars(end_, end_ + MOST_INT_CHARS, value).ptr;
        *end_++ = ',';
    }
    void add_amount(int32_t cents) {
        if (cents != NOT_KNOWN) end_ = write_fixed(end_, cents, 100, false);
        *end_++ = ',';
    }
    // A chance to four decimals.
    void add_chance(double chance) {
        // snprintf returns the length it wanted, which can exceed what it wrote, or a negative
        // number on failure; the clamp keeps end_ within the characters allowed. The comma then
        // replaces the terminating zero.
        const int written = std::snprintf(end_, MOST_CHANCE_CHARS + 1, "%.4f", chance);
        end_ += std::clamp(written, 0, MOST_CHANCE_CHARS);
        *end_++ = ',';
    }
    std::string_view text() const {
        return std::string_view(text_, static_cast<std::size_t>(end_ - text_));
    }

  private:
    // The length of -2147483648.
    static constexpr int32_t MOST_INT_CHARS = 11;
    static constexpr int32_t MOST_CHANCE_CHARS = 15;
    static constexpr int32_t FIELDS = 17;  // besides the two amounts and the chance
    char text_[FIELDS * (MOST_INT_CHARS + 1) + 2 * (MOST_FIXED_CHARS + 1) + MOST_CHANCE_CHARS +
               2];
    // Points into the object's own buffer, so a copied Numbers would go on writing into the first
    // one.
    char* end_ = text_;
};

}  // namespace

std::string csv_header() {
    return "track,date,race,starters,pick1_post,pick1_score,pick2_post,pick2_score,pick3_post,"
           "pick3_score,pick1_finish,pick2_finish,pick3_finish,winner_post,winner_win_payoff,"
           "favourite_post,favourite_finish,top_pick_probability,top_pick_return\n";
}

void CsvRows::make(const RaceOutcome& race) {
    row_.clear();
    add_text(row_, group_of(Split::track, race).label);
    // The flag is needed for the first race: date_ starts as NOT_KNOWN, and a race without a date
    // would otherwise match it before any text was made.
    if (!dated_ || race.date != date_) {
        dated_ = true;
        date_ = race.date;
        date_text_ = date_text(race.date);
    }
    add_text(row_, date_text_);
    Numbers numbers;
    numbers.add(race.race, race.race != NOT_KNOWN);
    numbers.add(race.starters, true);
    // Runs over all PICKS places even when fewer picks were made, to leave the empty fields of the
    // others.
    for (int32_t n = 0; n < PICKS; ++n) {
        const PickOutcome& pick = race.picks[static_cast<std::size_t>(n)];
        numbers.add(pick.post, n < race.pick_count);
        numbers.add(pick.score, n < race.pick_count && pick.score != predict::UNRATED_SCORE);
    }
    for (int32_t n = 0; n < PICKS; ++n) {
        const PickOutcome& pick = race.picks[static_cast<std::size_t>(n)];
        numbers.add(pick.finish, n < race.pick_count && pick.finish >= 1);
    }
    numbers.add(race.winner_post, race.winner_post != 0);
    numbers.add_amount(race.winner_payoff);
    const PickOutcome& favourite = race.favourite;
    numbers.add(favourite.post, favourite.post != 0);
    numbers.add(favourite.finish, favourite.post != 0 && favourite.finish >= 1);
    if (race.odds.priced())
        numbers.add_chance(race.odds.horses[0].chance);
    else
        numbers.add(0, false);
    // Without picks there is no bet, and the field is left empty instead of showing a return of
    // 0.00.
    numbers.add_amount(race.pick_count == 0 ? NOT_KNOWN : bet_return(race.picks[0], WIN));
    row_ += numbers.text();
    // Replaces the comma after the last field, so that field must be added last.
    row_.back() = '\n';
}

}  // namespace dorb::backtest
