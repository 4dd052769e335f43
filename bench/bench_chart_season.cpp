// A season of result charts (200 days of 10 races of 10 starters: 2,000 races, 20,000 starters,
// generated here, each horse running every 18 days) read, indexed by horse, and made into race
// files with their past races.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "results/chart.h"
#include "results/chart_race_card.h"
#include "results/horse_index.h"
#include "results/results_run.h"

namespace {

using namespace dorb;

// The season's size, 200 × 10 × 10 = 20,000 starters; the interval between a horse's starts also
// follows from these counts and from HORSES.
constexpr int DAYS = 200;
constexpr int RACES = 10;
constexpr int STARTERS = 10;
// About eleven starts each, so that a horse of the late season has ten past races.
constexpr int HORSES = 1800;

// Builds one day's chart as XML text. Its values are all computed from day, race and post with
// nothing random, so every run reads the same bytes. Each piece is formatted into text and then
// appended; snprintf cuts a piece off after 1,023 characters, so a longer entry template needs a
// larger buffer.
std::string chart_xml(int day) {
    std::string xml;
    xml.reserve(64 * 1024);
    char text[1024];
    // Months of 28 days keep every date valid and the days in calendar order: day 0 is 2023-01-01,
    // day 28 is 2023-02-01 and the last, day 199, is 2023-08-04.
    std::snprintf(text, sizeof text,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CHART RACE_DATE=\"2023-%02d-%02d\">"
                  "<TRACK><CODE>CD</CODE><NAME>CHURCHILL DOWNS</NAME></TRACK>\n",
                  1 + day / 28, 1 + day % 28);
    xml += text;
    static const char* TYPES[] = {"Claiming", "Maiden Special Weight", "Allowance",
                                  "Optional Claiming", "Stakes"};
    for (int race = 1; race <= RACES; ++race) {
        // race % 5 gives each type to two races of the day: races 5 and 10 are Claiming, races 1
        // and 6 Maiden Special Weight. The distance wraps at race 8: race 7 has 850, race 8 has
        // 500.
        std::snprintf(text, sizeof text,
                      "<RACE NUMBER=\"%d\"><TYPE>%s</TYPE><PURSE>%d</PURSE>"
                      "<AGE_RESTRICTIONS>3U</AGE_RESTRICTIONS><DISTANCE>%d</DISTANCE>"
                      "<DIST_UNIT>F</DIST_UNIT><SURFACE>D</SURFACE><TRK_COND>FT</TRK_COND>"
                      "<RACE_TEXT>Race %d CHURCHILL DOWNS RACE %d</RACE_TEXT>"
                      "<WIN_TIME>%d.%02d</WIN_TIME>\n"
                      "<EXOTIC_WAGERS><WAGER><WAGER_TYPE>Exacta</WAGER_TYPE><NUM_TICKETS>2"
                      "</NUM_TICKETS><PAYOFF>45.60</PAYOFF></WAGER></EXOTIC_WAGERS>\n",
                      race, TYPES[race % 5], 20000 + 1000 * race, 500 + 50 * (race % 8), race, race,
                      60 + race * 4, race * 7 % 100);
        xml += text;
        for (int post = 1; post <= STARTERS; ++post) {
            // 37 shares no factor with 10, so the ten posts of a race give ten different last
            // digits and no number comes twice within 180 races. Day 0, race 1, post 1 gives 47;
            // day 18 gives 1847 % 1800, again 47, in the same race and post.
            const int horse = ((day * RACES + race) * STARTERS + post * 37) % HORSES;
            // The finish equals the post, and the payoffs follow it: post 1 has all three, post 2
            // place and show, post 3 show only. A horse number keeps its post in every start, so
            // the dh- prefix stays with the same horses and their names agree from race to race.
            std::snprintf(
                text, sizeof text,
                "<ENTRY><NAME>%sHorse %d</NAME><WEIGHT>%d</WEIGHT><AGE>4</AGE>"
                "<SEX><CODE>G</CODE></SEX><DOLLAR_ODDS>%d.%02d</DOLLAR_ODDS><POST_POS>%d"
                "</POST_POS><CLAIM_PRICE>25000</CLAIM_PRICE><START_POSITION>%d</START_POSITION>"
                "<POINT_OF_CALL WHICH=\"5\"><POSITION>%d</POSITION></POINT_OF_CALL>"
                "<POINT_OF_CALL WHICH=\"FINAL\"><POSITION>%d</POSITION><LENGTHS>%d.%d</LENGTHS>"
                "</POINT_OF_CALL><OFFICIAL_FIN>%d</OFFICIAL_FIN><SPEED_RATING>%d</SPEED_RATING>"
                "<JOCKEY><FIRST_NAME>Jo</FIRST_NAME><LAST_NAME>Key</LAST_NAME></JOCKEY>"
                "<WIN_PAYOFF>%s</WIN_PAYOFF><PLACE_PAYOFF>%s</PLACE_PAYOFF>"
                "<SHOW_PAYOFF>%s</SHOW_PAYOFF></ENTRY>\n",
                post == 2 ? "dh-" : "", horse, 114 + post, post, post * 13 % 100, post, 11 - post,
                post, post, post - 1, post * 3 % 10, post, 70 + post, post == 1 ? "6.20" : "0.00",
                post <= 2 ? "3.40" : "0.00", post <= 3 ? "2.80" : "0.00");
            xml += text;
        }
        xml += "</RACE>\n";
    }
    return xml + "</CHART>\n";
}

// Generated on the first call and kept, so the benchmarks here all work on the same texts.
const std::vector<std::string>& season() {
    static const std::vector<std::string> charts = [] {
        std::vector<std::string> all;
        for (int day = 0; day < DAYS; ++day) all.push_back(chart_xml(day));
        return all;
    }();
    return charts;
}

// The result has one chart for each text, at the same index. A text that fails to parse marks the
// benchmark as failed, but the loop still goes through the rest.
std::vector<results::Chart> parsed_season(benchmark::State& state) {
    std::vector<results::Chart> charts(season().size());
    for (std::size_t i = 0; i < charts.size(); ++i)
        if (results::parse_chart(season()[i].data(), season()[i].size(), charts[i]) !=
            results::ChartStatus::ok)
            state.SkipWithError("a chart did not parse");
    return charts;
}

void BM_ReadSeasonOfCharts(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parsed_season(state));
    std::size_t bytes = 0;
    for (const std::string& chart : season()) bytes += chart.size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadSeasonOfCharts)->Unit(benchmark::kMillisecond);

// Past-race matching and the cards, without the files.
void BM_SeasonToRaceCards(benchmark::State& state) {
    // Parsed before the loop, so that reading the XML stays out of the timing.
    const std::vector<results::Chart> charts = parsed_season(state);
    std::vector<std::string> warnings;
    results::ChartRace kept;
    int64_t past_races = 0;
    for (auto _ : state) {
        // A new index for each iteration; a kept one would take in the whole season again on every
        // pass.
        results::HorseIndex horses;
        for (const results::Chart& chart : charts)
            for (const results::ChartRace& race : chart.races) horses.add_race(chart, race);
        // Sorted once, after the last race is added and before the first card is mapped, so every
        // lookup works on the complete season.
        horses.sort();
        for (const results::Chart& chart : charts)
            for (const results::ChartRace& race : chart.races) {
                warnings.clear();
                results::map_chart_race(chart, race, horses, kept, warnings);
                // Slots count from 1. The counts are read from the shared card::RACE_CARD before
                // the next race is mapped.
                for (int32_t slot = 1; slot <= card::RACE_CARD.ENTRY_COUNT; ++slot)
                    past_races += card::RACE_CARD.PACELINE_COUNT(slot);
            }
    }
    state.counters["past races"] = static_cast<double>(past_races / state.iterations());
}
BENCHMARK(BM_SeasonToRaceCards)->Unit(benchmark::kMillisecond);

// The whole of dorb-results --create on a read season: 2,000 race files written and committed.
void BM_CreateSeasonOfRaceFiles(benchmark::State& state) {
    const std::vector<results::Chart> charts = parsed_season(state);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "dorb-bench-season";
    for (auto _ : state) {
        // Emptying the folder stays out of the timing, and each iteration creates its files in an
        // empty folder.
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state.ResumeTiming();
        std::vector<results::RaceFile> files = results::race_files(charts, folder.string());
        if (!results::write_race_files(charts, files, results::RunMode::create, folder.string()))
            state.SkipWithError("the list of created files was not written");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CreateSeasonOfRaceFiles)->Unit(benchmark::kMillisecond);

}  // namespace
