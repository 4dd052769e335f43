/*
 * Turns a finished backtest into one plain-text report. format_report starts with an empty string
 * and passes it to the append functions in turn, so the order of its calls is the order of the
 * blocks on the page. The overall tally gives the general tables, the groups of each section give
 * the split tables, and the races left out close the report. Counts, cents and tenths become text
 * as a row is laid out. Headings and rows have separate format strings, so a column's width has to
 * be changed in both.
 */
#include "backtest/report.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "backtest/figures.h"
#include "util/append_formatted.h"

namespace dorb::backtest {

namespace {

// Name and kind of each exotic bet, indexed by the bet from EXACTA on. The empty name sets the
// exacta box under the straight exacta as a second row of the same bet. Nine characters hold
// "Trifecta" and its closing null.
constexpr char EXOTIC_NAMES[EXOTIC_BETS][2][9] = {
    {"Exacta", "1-2"}, {"", "box"}, {"Trifecta", "box"}};

// Takes counts of either width as 64 bits, so the tables can print them with %s and need no length
// to match the type.
std::string count_text(int64_t count) {
    return std::to_string(count);
}

void append_summary(std::string& out, const Tally& tally) {
    // With no races there is nothing to divide by, so the average is a dash; 83 starters in 10
    // races give 8.3. The temporary string behind c_str() lives until the whole call ends, which
    // is long enough for the formatting.
    util::append_formatted(
        out, "DORB backtest: %d races, %lld starters, average field %s\n\n", tally.races,
        static_cast<long long>(tally.starters),
        tally.races == 0 ? "-" : tenths_text(rounded_tenths(tally.starters, tally.races)).c_str());
}

// Both percentages have the pick's starts as their base, so a start with no known finish still
// counts against them.
void append_record_row(std::string& out, const char* name, const PickTally& pick) {
    util::append_formatted(out, "%-12s %8s %8s %7s %7s\n", name, count_text(pick.starts).c_str(),
                           count_text(pick.wins).c_str(),
                           percent_text(pick.wins, pick.starts).c_str(),
                           percent_text(pick.in_money, pick.starts).c_str());
}

void append_records(std::string& out, const Tally& tally) {
    // The widths are those of append_record_row, and the empty first cell stands over the pick
    // names.
    util::append_formatted(out, "%-12s %8s %8s %7s %7s\n", "", "Starts", "Wins", "Win %", "ITM %");
    for (int32_t n = 0; n < PICKS; ++n)
        append_record_row(out, PICK_NAMES[n], tally.picks[static_cast<std::size_t>(n)]);
    out += '\n';
}

// The net is returned less staked and so falls below zero on a loss: 1000 cents staked and 840
// returned leave -160. Bets without a known return are in neither sum, so the net and ROI rest on
// the same bets.
void append_return_row(std::string& out, const char* name, const char* bet, const PoolTally& p) {
    util::append_formatted(out, "%-12s %-5s %11s %11s %11s %7s\n", name, bet,
                           dollars_text(p.staked).c_str(), dollars_text(p.returned).c_str(),
                           dollars_text(p.returned - p.staked).c_str(),
                           roi_text(p.returned, p.staked).c_str());
}

void append_returns(std::string& out, const Tally& tally) {
    // The first cell is 18 wide because it spans two columns of the rows below: 12 for the name, a
    // space and 5 for the bet.
    util::append_formatted(out, "%-18s %11s %11s %11s %7s\n", "$2 bets", "Staked", "Returned",
                           "Net", "ROI %");
    // Summed over the pick rows and the exotic rows alike, for the one line under the table that
    // says how many bets the sums leave out.
    int64_t not_known = 0;
    for (int32_t n = 0; n < PICKS; ++n) {
        const PickTally& pick = tally.picks[static_cast<std::size_t>(n)];
        for (int32_t pool = WIN; pool < POOLS; ++pool) {
            const PoolTally& p = pick.pools[static_cast<std::size_t>(pool)];
            // The pick is named on its win row and left blank on its other pools, so that its rows
            // read as one group.
            append_return_row(out, pool == WIN ? PICK_NAMES[n] : "", POOL_NAMES[pool], p);
            not_known += p.not_known;
        }
    }
    for (int32_t bet = EXACTA; bet < EXOTIC_BETS; ++bet) {
        const PoolTally& p = tally.exotics[static_cast<std::size_t>(bet)];
        const auto& [name, kind] = EXOTIC_NAMES[bet];
        append_return_row(out, name, kind, p);
        not_known += p.not_known;
    }
    if (not_known > 0)
        util::append_formatted(
            out, "Left out: %lld in-the-money bets, payoff not recorded or pool not offered.\n",
            static_cast<long long>(not_known));
    out += '\n';
}

// Both ends belong to the band: low 5 and high 11 give "5-11". The last band has no upper end,
// marked by NOT_KNOWN, and low 12 then gives "12+".
std::string band_name(const MarginBand& band) {
    if (band.high == NOT_KNOWN) return std::to_string(band.low) + "+";
    return std::to_string(band.low) + "-" + std::to_string(band.high);
}

void append_bands(std::string& out, const Tally& tally) {
    out += "Top pick by its score margin over the second pick\n";
    util::append_formatted(out, "%-12s %8s %8s %7s %7s %10s\n", "Margin", "Races", "Wins", "Win %",
                           "ITM %", "Win ROI %");
    // The bands are worked out here from the margins in the tally, not stored with it, so they fit
    // whatever races have been added by now.
    const std::vector<MarginBand> bands = margin_bands(tally);
    for (const MarginBand& band : bands) {
        const PickTally& pick = band.top;
        const PoolTally& win = pick.pools[WIN];
        util::append_formatted(out, "%-12s %8s %8s %7s %7s %10s\n", band_name(band).c_str(),
                               count_text(pick.starts).c_str(), count_text(pick.wins).c_str(),
                               percent_text(pick.wins, pick.starts).c_str(),
                               percent_text(pick.in_money, pick.starts).c_str(),
                               roi_text(win.returned, win.staked).c_str());
    }
    // The list is empty just when the tally holds no margins; the heading then has no rows under
    // it and this line gives the reason.
    if (bands.empty())
        out += "No race had a second pick with a score.\n";
    else
        out += "Each band holds about a quarter of the races, its edges drawn from the margins.\n";
    out += '\n';
}

void append_comparison(std::string& out, const Tally& tally) {
    // random_wins adds up each race's chance as a share of FIELD_SIZES_MULTIPLE, so the races are
    // scaled by the same number. Fields of 5 and 10 add 0.2 and 0.1 of the multiple; over two
    // multiples that is 15%. The cast comes first so that the product is worked out in 64 bits.
    const int64_t races_multiple = static_cast<int64_t>(tally.races) * FIELD_SIZES_MULTIPLE;
    util::append_formatted(out, "A pick at random would win %s%% of these races.\n",
                           percent_text(tally.random_wins, races_multiple).c_str());
    const PickTally& top = tally.picks[0];
    // Divides by the finishes known and not by the starts, so that a missing finish does not pull
    // the average down: finishes of 1 and 4 with a third not known average 2.5. With none known a
    // dash avoids dividing by zero.
    util::append_formatted(
        out, "The top pick's average finish: %s.\n\n",
        top.finishes_known == 0
            ? "-"
            : tenths_text(rounded_tenths(top.finish_sum, top.finishes_known)).c_str());
}

// The money column is the total the win bets returned, stakes not taken off, unlike the net in the
// returns table.
void append_favourite_row(std::string& out, const char* name, const PickTally& pick) {
    const PoolTally& win = pick.pools[WIN];
    util::append_formatted(out, "%-12s %8d %8d %7s %7s %11s %10s\n", name, pick.starts, pick.wins,
                           percent_text(pick.wins, pick.starts).c_str(),
                           percent_text(pick.in_money, pick.starts).c_str(),
                           dollars_text(win.returned).c_str(),
                           roi_text(win.returned, win.staked).c_str());
}

void append_favourite(std::string& out, const Tally& tally) {
    // Tally::add adds to the favourite and to the top pick's matching tally in the same step, so
    // this one count of races holds for both rows.
    const int32_t races = tally.favourite.starts;
    if (races == 0) {
        out += "Post-time favourite: not known, no race has every starter's final odds.\n\n";
        return;
    }
    util::append_formatted(
        out, "Top pick against the post-time favourite, in %d race%s with final odds\n", races,
        races == 1 ? "" : "s");
    util::append_formatted(out, "%-12s %8s %8s %7s %7s %11s %10s\n", "", "Races", "Wins", "Win %",
                           "ITM %", "$2 win back", "Win ROI %");
    append_favourite_row(out, "Top pick", tally.top_against_favourite);
    append_favourite_row(out, "Favourite", tally.favourite);
    out += '\n';
}

std::string races_text(int32_t races) {
    return std::to_string(races) + (races == 1 ? " race" : " races");
}

void append_overlays(std::string& out, const Backtest& backtest) {
    // Stops before the counts are looked at, so that a backtest without a model is not reported as
    // one that found no overlays.
    if (backtest.model == nullptr) {
        out += "Bets on overlays: not known, the odds figures need dorb-backtest --fit.\n\n";
        return;
    }
    const OverlayTally& o = backtest.overall.overlays;
    // races counts the priced races with a known favourite, whether or not a bet was made in them,
    // so the table can appear with 0 bets.
    if (o.races == 0) {
        out += "Bets on overlays: none, no race priced with every starter's final odds.\n";
    } else {
        util::append_formatted(
            out, "Bets on overlays, final odds above the odds line's fair odds, in %s\n",
            races_text(o.races).c_str());
        util::append_formatted(out, "%-12s %6s %6s %6s %11s %11s %11s %7s\n", "", "Bets", "Wins",
                               "Win %", "Staked", "Returned", "Net", "ROI %");
        util::append_formatted(out, "%-12s %6d %6d %6s %11s %11s %11s %7s\n", "$2 win", o.bets,
                               o.wins, percent_text(o.wins, o.bets).c_str(),
                               dollars_text(o.win.staked).c_str(),
                               dollars_text(o.win.returned).c_str(),
                               dollars_text(o.win.returned - o.win.staked).c_str(),
                               roi_text(o.win.returned, o.win.staked).c_str());
        if (o.win.not_known > 0)
            util::append_formatted(out, "Left out: %d winning bet%s, payoff not recorded.\n",
                                   o.win.not_known, o.win.not_known == 1 ? "" : "s");
    }
    // This line and the next stand outside the branch above because they count races that o.races
    // leaves out; they explain a "none" as well as a table.
    if (o.without_odds > 0)
        util::append_formatted(out, "No bets in %s priced without every starter's final odds.\n",
                               races_text(o.without_odds).c_str());
    if (o.not_priced > 0)
        util::append_formatted(out, "Not priced: %s with a horse not rated.\n",
                               races_text(o.not_priced).c_str());
    out += '\n';
}

// Joins the edges as a sentence would: 3, 8 and 15 give "3, 8 and 15 points", and a lone 1 gives
// "1 point". No edges means the margins could not be divided.
std::string edges_text(const std::vector<int32_t>& edges) {
    if (edges.empty()) return "none: every margin the same";
    std::string text;
    for (std::size_t n = 0; n < edges.size(); ++n) {
        // The last edge is joined by "and", the ones between by a comma; with two edges the second
        // is also the last, so no comma appears.
        if (n > 0) text += n + 1 == edges.size() ? " and " : ", ";
        text += std::to_string(edges[n]);
    }
    return text + (edges.size() == 1 && edges[0] == 1 ? " point" : " points");
}

void append_section(std::string& out, const Backtest& backtest, const Section& section) {
    // Kept as strings for the length of the function, since %s needs text with a closing null that
    // is still there when the calls run.
    const std::string title(split_title(section.split));
    const std::string phrase(split_phrase(section.split));
    const int width = split_label_width(section.split);
    util::append_formatted(out, "Top pick by %s\n", phrase.c_str());
    util::append_formatted(out, "%-*s %7s %6s %7s %6s %6s %8s %9s %8s\n", width, title.c_str(),
                           "Races", "Field", "Wins", "Win %", "ITM %", "Win ROI", "Place ROI",
                           "Show ROI");
    for (const auto& [key, tally] : shown_groups(section, backtest.all_groups)) {
        const PickTally& top = tally.picks[0];
        // The width is passed twice: once to pad a short label and once to cut a long one, so that
        // no label pushes the figures out of line. At a width of 5, "Turf" gains a space and
        // "Maiden" prints as "Maide".
        util::append_formatted(out, "%-*.*s %7d %6s %7d %6s %6s %8s %9s %8s\n", width, width,
                               key.label.c_str(), tally.races,
                               tenths_text(rounded_tenths(tally.starters, tally.races)).c_str(),
                               top.wins, percent_text(top.wins, top.starts).c_str(),
                               percent_text(top.in_money, top.starts).c_str(),
                               roi_text(top.pools[WIN].returned, top.pools[WIN].staked).c_str(),
                               roi_text(top.pools[PLACE].returned, top.pools[PLACE].staked).c_str(),
                               roi_text(top.pools[SHOW].returned, top.pools[SHOW].staked).c_str());
    }
    // The margin split takes its groups from edges found in the data, so the edges are listed for
    // the reader to see where the groups part.
    if (section.split == Split::margin)
        util::append_formatted(out, "Band edges drawn from the data: %s.\n",
                               edges_text(backtest.margin_edges).c_str());
    out += '\n';
}

}  // namespace

std::string format_report(const Backtest& backtest) {
    std::string out;
    const Tally& tally = backtest.overall;
    append_summary(out, tally);
    util::append_formatted(out, "Races where at least half the starters had past races: %d\n\n",
                           backtest.with_past_races);
    append_records(out, tally);
    append_returns(out, tally);
    append_bands(out, tally);
    append_comparison(out, tally);
    for (const Section& section : backtest.sections) append_section(out, backtest, section);
    append_favourite(out, tally);
    append_overlays(out, backtest);
    if (backtest.not_rated > 0)
        util::append_formatted(
            out, "Not rated: %d race%s where no starter had a score (nothing to rate on).\n",
            backtest.not_rated, backtest.not_rated == 1 ? "" : "s");
    // Printed even when the counts are all zero, so that the report states that nothing was
    // skipped.
    util::append_formatted(
        out, "Skipped: %d without results, %d with impossible results, %d unreadable.\n",
        backtest.no_results, backtest.impossible, backtest.unreadable);
    return out;
}

}  // namespace dorb::backtest
