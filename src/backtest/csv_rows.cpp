#include "backtest/csv_rows.h"

#include <cstdio>

#include "backtest/figures.h"
#include "backtest/grouping.h"
#include "predict/prediction.h"
#include "util/csv_field.h"

namespace dorb::backtest {

namespace {

// Each field ends in a comma; the row's last one becomes its line end.
void add_field(std::string& row, const std::string& value) {
    util::append_csv_field(row, value);
    row += ',';
}

std::string number_or_empty(int32_t value, bool known) {
    return known ? std::to_string(value) : std::string();
}

std::string amount_or_empty(int32_t cents) {
    return cents == NOT_KNOWN ? std::string() : dollars_text(cents);
}

// A chance to four decimals.
std::string chance_text(double chance) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", chance);
    return text;
}

}  // namespace

std::string csv_header() {
    return "track,date,race,starters,pick1_post,pick1_score,pick2_post,pick2_score,pick3_post,"
           "pick3_score,pick1_finish,pick2_finish,pick3_finish,winner_post,winner_win_payoff,"
           "favourite_post,favourite_finish,top_pick_probability,top_pick_return\n";
}

std::string csv_row(const RaceOutcome& race) {
    std::string row;
    add_field(row, group_of(Split::track, race).label);
    add_field(row, date_text(race.date));
    add_field(row, number_or_empty(race.race, race.race != NOT_KNOWN));
    add_field(row, std::to_string(race.starters));
    for (int32_t n = 0; n < PICKS; ++n) {
        const PickOutcome& pick = race.picks[static_cast<std::size_t>(n)];
        add_field(row, number_or_empty(pick.post, n < race.pick_count));
        add_field(row, number_or_empty(pick.score, n < race.pick_count &&
                                                       pick.score != predict::UNRATED_SCORE));
    }
    for (int32_t n = 0; n < PICKS; ++n) {
        const PickOutcome& pick = race.picks[static_cast<std::size_t>(n)];
        add_field(row, number_or_empty(pick.finish, n < race.pick_count && pick.finish >= 1));
    }
    add_field(row, number_or_empty(race.winner_post, race.winner_post != 0));
    add_field(row, amount_or_empty(race.winner_payoff));
    const PickOutcome& favourite = race.favourite;
    add_field(row, number_or_empty(favourite.post, favourite.post != 0));
    add_field(row, number_or_empty(favourite.finish, favourite.post != 0 && favourite.finish >= 1));
    add_field(row, race.odds.priced() ? chance_text(race.odds.horses[0].chance) : std::string());
    add_field(row, race.pick_count == 0 ? std::string()
                                        : amount_or_empty(bet_return(race.picks[0], WIN)));
    row.back() = '\n';
    return row;
}

}  // namespace dorb::backtest
