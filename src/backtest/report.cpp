#include "backtest/report.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "backtest/figures.h"

namespace dorb::backtest {

namespace {

constexpr std::array<const char*, PICKS> PICK_NAMES = {"Top pick", "Second pick", "Third pick"};
constexpr std::array<const char*, POOLS> POOL_NAMES = {"win", "place", "show"};

void append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& out, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
}

std::string count_text(int64_t count) {
    return std::to_string(count);
}

void append_summary(std::string& out, const Tally& tally) {
    append(
        out, "DORB backtest: %d races, %lld starters, average field %s\n\n", tally.races,
        static_cast<long long>(tally.starters),
        tally.races == 0 ? "-" : tenths_text(rounded_tenths(tally.starters, tally.races)).c_str());
}

void append_record_row(std::string& out, const char* name, const PickTally& pick) {
    append(out, "%-12s %8s %8s %7s %7s\n", name, count_text(pick.starts).c_str(),
           count_text(pick.wins).c_str(), percent_text(pick.wins, pick.starts).c_str(),
           percent_text(pick.in_money, pick.starts).c_str());
}

void append_records(std::string& out, const Tally& tally) {
    append(out, "%-12s %8s %8s %7s %7s\n", "", "Starts", "Wins", "Win %", "ITM %");
    for (int32_t n = 0; n < PICKS; ++n)
        append_record_row(out, PICK_NAMES[static_cast<std::size_t>(n)],
                          tally.picks[static_cast<std::size_t>(n)]);
    out += '\n';
}

void append_returns(std::string& out, const Tally& tally) {
    append(out, "%-18s %11s %11s %11s %7s\n", "$2 bets", "Staked", "Returned", "Net", "ROI %");
    int64_t not_known = 0;
    for (int32_t n = 0; n < PICKS; ++n) {
        const PickTally& pick = tally.picks[static_cast<std::size_t>(n)];
        for (int32_t pool = WIN; pool < POOLS; ++pool) {
            const PoolTally& p = pick.pools[static_cast<std::size_t>(pool)];
            append(out, "%-12s %-5s %11s %11s %11s %7s\n",
                   pool == WIN ? PICK_NAMES[static_cast<std::size_t>(n)] : "",
                   POOL_NAMES[static_cast<std::size_t>(pool)], dollars_text(p.staked).c_str(),
                   dollars_text(p.returned).c_str(), dollars_text(p.returned - p.staked).c_str(),
                   roi_text(p.returned, p.staked).c_str());
            not_known += p.not_known;
        }
    }
    if (not_known > 0)
        append(out, "Left out: %lld in-the-money bets, payoff not recorded or pool not offered.\n",
               static_cast<long long>(not_known));
    out += '\n';
}

std::string band_name(int32_t band) {
    const int32_t low = MARGIN_BAND_LOWS[static_cast<std::size_t>(band)];
    if (band + 1 == MARGIN_BANDS) return std::to_string(low) + "+";
    return std::to_string(low) + "-" +
           std::to_string(MARGIN_BAND_LOWS[static_cast<std::size_t>(band + 1)] - 1);
}

void append_bands(std::string& out, const Tally& tally) {
    out += "Top pick by its score margin over the second pick\n";
    append(out, "%-12s %8s %8s %7s %7s %10s\n", "Margin", "Races", "Wins", "Win %", "ITM %",
           "Win ROI %");
    for (int32_t band = 0; band < MARGIN_BANDS; ++band) {
        const PickTally& pick = tally.bands[static_cast<std::size_t>(band)];
        const PoolTally& win = pick.pools[WIN];
        append(out, "%-12s %8s %8s %7s %7s %10s\n", band_name(band).c_str(),
               count_text(pick.starts).c_str(), count_text(pick.wins).c_str(),
               percent_text(pick.wins, pick.starts).c_str(),
               percent_text(pick.in_money, pick.starts).c_str(),
               roi_text(win.returned, win.staked).c_str());
    }
    out += '\n';
}

void append_comparison(std::string& out, const Tally& tally) {
    const int64_t races_multiple = static_cast<int64_t>(tally.races) * FIELD_SIZES_MULTIPLE;
    append(out, "A pick at random would win %s%% of these races.\n",
           percent_text(tally.random_wins, races_multiple).c_str());
    const PickTally& top = tally.picks[0];
    append(out, "The top pick's average finish: %s.\n\n",
           top.finishes_known == 0
               ? "-"
               : tenths_text(rounded_tenths(top.finish_sum, top.finishes_known)).c_str());
}

void append_groups(std::string& out, const Backtest& backtest) {
    if (backtest.split == Split::none) return;
    const std::string title(split_title(backtest.split));
    const std::string phrase(split_phrase(backtest.split));
    append(out, "Top pick by %s\n", phrase.c_str());
    append(out, "%-10s %7s %6s %7s %6s %6s %8s %9s %8s\n", title.c_str(), "Races", "Field", "Wins",
           "Win %", "ITM %", "Win ROI", "Place ROI", "Show ROI");
    for (const auto& [key, tally] : backtest.groups) {
        const PickTally& top = tally.picks[0];
        append(out, "%-10.10s %7d %6s %7d %6s %6s %8s %9s %8s\n", key.label.c_str(), tally.races,
               tenths_text(rounded_tenths(tally.starters, tally.races)).c_str(), top.wins,
               percent_text(top.wins, top.starts).c_str(),
               percent_text(top.in_money, top.starts).c_str(),
               roi_text(top.pools[WIN].returned, top.pools[WIN].staked).c_str(),
               roi_text(top.pools[PLACE].returned, top.pools[PLACE].staked).c_str(),
               roi_text(top.pools[SHOW].returned, top.pools[SHOW].staked).c_str());
    }
    out += '\n';
}

}  // namespace

std::string format_report(const Backtest& backtest) {
    std::string out;
    const Tally& tally = backtest.overall;
    append_summary(out, tally);
    append(out, "Races where at least half the starters had past races: %d\n\n",
           backtest.with_past_races);
    append_records(out, tally);
    append_returns(out, tally);
    append_bands(out, tally);
    append_comparison(out, tally);
    append_groups(out, backtest);
    if (backtest.not_rated > 0)
        append(out, "Not rated: %d race%s where no starter had a score (nothing to rate on).\n",
               backtest.not_rated, backtest.not_rated == 1 ? "" : "s");
    append(out, "Skipped: %d without results, %d with impossible results, %d unreadable.\n",
           backtest.no_results, backtest.impossible, backtest.unreadable);
    return out;
}

}  // namespace dorb::backtest
