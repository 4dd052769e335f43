#pragma once
// A result chart as DORB uses it: for each race of a track's day, the starters with their
// official finish and $2 payoffs, and the race's exotic payoffs converted to a $2 ticket; and
// what a race file made from the chart alone holds: the race's conditions and each start's
// running line. Amounts are whole cents, money of a race whole dollars; -1 is not known (or not
// offered).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "card/race_card.h"

namespace dorb::results {

inline constexpr int32_t NOT_KNOWN = card::MISSING;
// The pools of RESULT_AMOUNT and the wagers of RACE_RESULT_AMOUNT by name; a wager's name is
// also its chart WAGER_TYPE (in any case).
inline constexpr const char* POOL_NAMES[card::RESULT_AMOUNTS] = {"win", "place", "show"};
inline constexpr const char* EXOTIC_NAMES[card::RESULT_AMOUNTS] = {"exacta", "trifecta",
                                                                   "superfecta"};
// Charts larger than this are refused before they are parsed.
inline constexpr std::size_t MAX_CHART_BYTES = 16 * 1024 * 1024;

struct ChartEntry {
    std::string name;  // the horse's own name (chart_horse_name), XML escapes resolved
    std::string program;
    int32_t post = NOT_KNOWN;  // as the chart gives it, even one no race file holds
    int32_t finish = NOT_KNOWN;
    bool dead_heat = false;
    bool disqualified = false;
    std::array<int32_t, card::RESULT_AMOUNTS> payoffs{NOT_KNOWN, NOT_KNOWN, NOT_KNOWN};
    int64_t odds = NOT_KNOWN;  // final odds to one dollar, in cents
    int32_t weight = NOT_KNOWN;
    int32_t age = NOT_KNOWN;
    char sex = '\0';  // SEX/CODE as given, 0 when none
    int64_t claim_price = NOT_KNOWN;
    int32_t start_position = NOT_KNOWN;  // at the break
    int32_t stretch_position = NOT_KNOWN;
    int32_t final_lengths = NOT_KNOWN;  // behind the winner at the finish, hundredths of a length
    int32_t speed_rating = NOT_KNOWN;
    std::string jockey;  // in the card's form: "Last, First M", code page 437; empty when none
    std::string trainer;
};

// The race-level wagers kept: exacta, trifecta, superfecta. A pool the race did not offer is
// not known in every entry.
struct ChartRace {
    int32_t number = NOT_KNOWN;
    std::string type;  // TYPE: "Maiden Claiming", "Stakes", ...
    std::string name;  // the text of RACE_TEXT before the track's name; empty when none
    std::string age_restriction;
    std::string surface;
    std::string condition;               // TRK_COND: "FT", "SY", ...
    int64_t purse = NOT_KNOWN;           // dollars
    int32_t distance = NOT_KNOWN;        // yards, to the nearest
    int32_t win_time = NOT_KNOWN;        // hundredths of a second
    std::vector<std::string> scratched;  // entered, did not start
    std::vector<ChartEntry> entries;
    std::array<int64_t, card::RESULT_AMOUNTS> exotics{NOT_KNOWN, NOT_KNOWN, NOT_KNOWN};
    std::vector<std::string> problems;  // amounts given that are no amount, kept as not known
};

struct Chart {
    card::TrackCode track;
    std::string track_name;
    int32_t year = 0;  // full year, month and day of RACE_DATE
    int32_t month = 0;
    int32_t day = 0;
    int32_t day_number = NOT_KNOWN;  // DORB's day number of the race date
    std::vector<ChartRace> races;
};

enum class ChartStatus {
    ok,
    cannot_open,
    not_a_file,
    too_large,
    read_error,
    not_xml,
    out_of_memory,  // the parser's own allocation failed
    not_a_chart,    // well-formed, but no CHART
    no_track,       // no usable TRACK/CODE
    no_date,        // no usable RACE_DATE
};

const char* describe(ChartStatus status);

// Parses a chart held in memory.
ChartStatus parse_chart(const char* data, std::size_t size, Chart& chart);
// Reads a regular file of at most MAX_CHART_BYTES and parses it.
ChartStatus read_chart_file(const char* path, Chart& chart);

}  // namespace dorb::results
