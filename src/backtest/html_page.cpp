/*
 * Builds the backtest's web page as one string: summary tables, the running net of the win bets,
 * two bar charts for each section and the calibration chart. html_page puts the parts in order;
 * small helpers make cells and rows, and the chart functions turn tallies into series and bars for
 * the SVG drawing. Cell text is escaped as it enters a table, whereas finished charts are markup
 * and go in unchanged. Money is carried in cents and divided by 100 for the chart of the net.
 */
#include "backtest/html_page.h"

#include <algorithm>
#include <array>

#include "backtest/figures.h"
#include "backtest/svg.h"

namespace dorb::backtest {

namespace {

// The class names are shared with the code: "top-pick" and "favourite" are given to running_net in
// return_chart and "chart" is set in chart_section. A name changed on one side alone loses its
// styling without any error.
constexpr const char* STYLE = R"(
body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em; color: #222; }
h1 { font-size: 1.5em; }
h2 { font-size: 1.15em; margin-top: 1.5em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { padding: 0.2em 0.7em; text-align: right; border-bottom: 1px solid #ddd; }
th:first-child, td:first-child { text-align: left; }
svg { width: 100%; height: auto; display: block; }
svg text { font-size: 13px; fill: #222; }
svg .title { font-size: 16px; font-weight: bold; }
svg .axis, svg .value { font-size: 12px; fill: #555; }
.grid { stroke: #e4e4e4; stroke-width: 1; }
.zero { stroke: #888; stroke-width: 1.5; }
.diagonal { stroke: #aaa; stroke-dasharray: 6 4; }
.line { fill: none; stroke-width: 2; }
.line.top-pick { stroke: #1f5fa8; }
.line.favourite { stroke: #c8641e; }
.point.top-pick { fill: #1f5fa8; }
.point.favourite { fill: #c8641e; }
.point.calibration { fill: #2a7d3c; }
.bar { fill: #1f5fa8; }
.bar.loss { fill: #b03a2e; }
.chart { break-inside: avoid; page-break-inside: avoid; }
@media print {
  body { max-width: none; margin: 0; }
  .chart { break-before: page; page-break-before: always; }
  svg { max-height: 17cm; }
}
)";

// Indexed by the same bet number as tally.exotics, so the names must keep that order.
constexpr char EXOTIC_NAMES[EXOTIC_BETS][19] = {"Exacta 1-2", "Exacta box 1-2",
                                                "Trifecta box 1-2-3"};

// The text is escaped but the tag is not; tags come from literals in this code.
std::string cell(const std::string& text, const char* tag = "td") {
    return std::string("<") + tag + ">" + xml_escaped(text) + "</" + tag + ">";
}

std::string row(const std::vector<std::string>& cells, const char* tag = "td") {
    std::string out = "<tr>";
    for (const std::string& text : cells) out += cell(text, tag);
    return out + "</tr>\n";
}

// The cells must follow the column headings in summary_tables: five cells here, then one ROI for
// each pool, with the pools in win, place and show order.
std::vector<std::string> pick_cells(const char* name, const PickTally& pick) {
    std::vector<std::string> cells = {name, std::to_string(pick.starts), std::to_string(pick.wins),
                                      percent_text(pick.wins, pick.starts),
                                      percent_text(pick.in_money, pick.starts)};
    for (const PoolTally& pool : pick.pools) cells.push_back(roi_text(pool.returned, pool.staked));
    return cells;
}

std::string summary_tables(const Tally& tally) {
    std::string out = "<table>\n";
    out += row({"", "Starts", "Wins", "Win %", "ITM %", "Win ROI %", "Place ROI %", "Show ROI %"},
               "th");
    for (std::size_t n = 0; n < PICKS; ++n) out += row(pick_cells(PICK_NAMES[n], tally.picks[n]));
    // With no favourite on record both rows are left out. The top pick gets a second row here
    // because its row above covers its starts in races without odds as well.
    if (tally.favourite.starts > 0) {
        out += row(pick_cells("Top pick, races with odds", tally.top_against_favourite));
        out += row(pick_cells("Post-time favourite", tally.favourite));
    }
    out += "</table>\n<table>\n";
    out += row({"$2 exotic bets", "Staked", "Returned", "Net", "ROI %"}, "th");
    for (std::size_t bet = 0; bet < EXOTIC_BETS; ++bet) {
        const PoolTally& p = tally.exotics[bet];
        out += row({EXOTIC_NAMES[bet], dollars_text(p.staked), dollars_text(p.returned),
                    dollars_text(p.returned - p.staked), roi_text(p.returned, p.staked)});
    }
    return out + "</table>\n";
}

// The net of the $2 win bets added up race by race, one point at the end of each race day.
Series running_net(const std::vector<RaceReturns>& returns, int32_t RaceReturns::*bet,
                   std::string name, std::string css_class) {
    // A copy, so that the sort leaves the backtest's own list alone. The member pointer bet
    // selects whose return is read; a race with no date or no known return for that bet is
    // dropped, stake included.
    std::vector<RaceReturns> known;
    for (const RaceReturns& race : returns)
        if (race.date != NOT_KNOWN && race.*bet != NOT_KNOWN) known.push_back(race);
    // The day-end test below compares neighbours, so races of one date must stand together.
    // Without the sort a day could get several points.
    std::stable_sort(known.begin(), known.end(),
                     [](const RaceReturns& a, const RaceReturns& b) { return a.date < b.date; });
    Series series{std::move(name), std::move(css_class), {}};
    int64_t net = 0;
    for (std::size_t n = 0; n < known.size(); ++n) {
        // The stake comes off each race, won or lost. With a stake of 200 cents, returns of 640
        // and 0 on one day leave 440 - 200 = 240, drawn as the point 2.40.
        net += known[n].*bet - STAKE_CENTS;
        // The first test guards the second: at the last race there is no next one to look at.
        if (n + 1 == known.size() || known[n + 1].date != known[n].date)
            series.points.emplace_back(known[n].date, static_cast<double>(net) / 100);
    }
    return series;
}

std::string return_chart(const Backtest& backtest) {
    std::vector<Series> series = {
        running_net(backtest.returns, &RaceReturns::top_pick, "DORB's top pick", "top-pick")};
    Series favourite =
        running_net(backtest.returns, &RaceReturns::favourite, "Post-time favourite", "favourite");
    // The top pick's series stays even without points, but an empty favourite is left out of the
    // chart.
    if (!favourite.points.empty()) series.push_back(std::move(favourite));
    // NOT_KNOWN stands for no date found so far. It cannot clash with a point's date, since
    // running_net drops races dated so.
    int32_t first = NOT_KNOWN, last = NOT_KNOWN;
    for (const Series& s : series) {
        for (const auto& point : s.points) {
            // The points hold dates as doubles, which represent an int32_t exactly, so the cast
            // back loses nothing.
            const int32_t date = static_cast<int32_t>(point.first);
            if (first == NOT_KNOWN || date < first) first = date;
            if (last == NOT_KNOWN || date > last) last = date;
        }
    }
    return line_chart("Net of $2 win bets, race day by race day", "dollars", series,
                      first == NOT_KNOWN ? "" : date_text(first),
                      last == NOT_KNOWN ? "" : date_text(last));
}

// Each chart is titled within its drawing, so that it reads the same on its printed page.
std::string chart_section(const std::string& chart) {
    return "<section class=\"chart\">\n" + chart + "</section>\n";
}

std::string group_charts(const Backtest& backtest, const Section& section) {
    std::vector<Bar> win_rates;
    std::vector<Bar> returns;
    // Groups with few races arrive folded into one unless all_groups is set, which keeps the bars
    // to a readable number.
    for (const auto& [key, tally] : shown_groups(section, backtest.all_groups)) {
        const PickTally& top = tally.picks[0];
        const PoolTally& win = top.pools[WIN];
        // The rate comes in tenths of a percent: 3 wins in 8 starts give 300 / 8 = 37.5, held as
        // 375 and drawn as 37.5. Widening wins first keeps the product from overflowing 32 bits.
        const int64_t rate = rounded_tenths(100 * int64_t{top.wins}, top.starts);
        win_rates.push_back(
            {key.label, static_cast<double>(rate) / 10, percent_text(top.wins, top.starts)});
        // Negative when the bets lost: 1600 staked and 1200 returned give -40000 / 1600 = -25.0 %,
        // so the bar goes below zero.
        const int64_t roi = rounded_tenths(100 * (win.returned - win.staked), win.staked);
        returns.push_back(
            {key.label, static_cast<double>(roi) / 10, roi_text(win.returned, win.staked)});
    }
    const std::string by = "Top pick by " + std::string(split_phrase(section.split));
    return chart_section(bar_chart(by + ": win %", "win %", win_rates)) +
           chart_section(bar_chart(by + ": win ROI %", "ROI %", returns));
}

}  // namespace

// The sections are drawn in the order the backtest holds them, after the overall tables and the
// net chart.
std::string html_page(const Backtest& backtest, const std::vector<CalibrationBand>& calibration) {
    const Tally& tally = backtest.overall;
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
        "<title>DORB backtest</title>\n<style>";
    page += STYLE;
    page += "</style>\n</head>\n<body>\n<h1>DORB backtest</h1>\n";
    page += "<p>" + std::to_string(tally.races) + " races, " + std::to_string(tally.starters) +
            " starters; $2 tickets on every race.</p>\n";
    page += summary_tables(tally);
    page += chart_section(return_chart(backtest));
    for (const Section& section : backtest.sections) page += group_charts(backtest, section);
    // Both must be missing for the note to appear. With an odds line but no bands the chart is
    // still drawn, from an empty list.
    if (calibration.empty() && backtest.model == nullptr)
        page +=
            "<p>The calibration chart is drawn once the odds line has been fitted "
            "(dorb-backtest --fit).</p>\n";
    else
        page += chart_section(calibration_chart(calibration));
    return page + "</body>\n</html>\n";
}

}  // namespace dorb::backtest
