/*
 * Turns the XML of a day's result chart into a Chart, from memory or from a file of bounded size.
 * The track and the date are read first, as without them the whole chart is refused; then each
 * numbered race gets its conditions, its starters and last its exotic wagers. Past the race
 * number, a bad value does not stop the reading: it becomes not known, and an unreadable payoff or
 * ticket amount is also noted in the race's problems. The helpers pass views into the parsed
 * document, so text that must outlive it is copied into strings.
 */
#include <algorithm>
#include <array>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "card/labels.h"
#include "results/amounts.h"
#include "results/chart.h"
#include "results/chart_text.h"
#include "results/horse_names.h"
#include "util/dates.h"
#include "util/message_text.h"
#include "util/whole_file.h"

namespace dorb::results {

namespace {

// The names themselves, not pointers to them: constant data.
constexpr char PAYOFF_ELEMENTS[card::RESULT_AMOUNTS][13] = {"WIN_PAYOFF", "PLACE_PAYOFF",
                                                            "SHOW_PAYOFF"};
// Bounds a finish so that leave_out_pools_not_offered can count at finish + 1, at most 100, inside
// its array of 101.
constexpr int32_t LARGEST_FINISH = 99;
// The largest whole number read: nine digits.
constexpr int32_t LARGEST_NUMBER = 999'999'999;

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A missing child reads as empty text, the same as an empty element, so callers need no test for
// it. The view points into the document and must not outlive it.
std::string_view text_of(const pugi::xml_node& node, const char* child) {
    return trimmed(node.child(child).text().get());
}

// A whole number from 0 to limit, or -1.
int32_t whole_number(std::string_view text, int32_t limit) {
    text = trimmed(text);
    // Nine digits at most keep the sum below within 32 bits. The length counts leading zeros too,
    // so ten digits are refused whatever their value.
    if (text.empty() || text.size() > 9) return NOT_KNOWN;
    int32_t value = 0;
    for (const char c : text) {
        // One sign, point, comma or inner blank refuses the whole text: "12.5" is not known, not
        // 12.
        if (c < '0' || c > '9') return NOT_KNOWN;
        value = 10 * value + (c - '0');
    }
    // A value over the limit is not known rather than cut down to the limit.
    return value <= limit ? value : NOT_KNOWN;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// Finds the flag anywhere in the text, in any case, so one text can carry several flags. Adding to
// i instead of subtracting the lengths avoids an unsigned wrap when the text is shorter than the
// flag.
bool contains_flag(std::string_view flags, std::string_view flag) {
    for (std::size_t i = 0; i + flag.size() <= flags.size(); ++i)
        if (equal_ignoring_case(flags.substr(i, flag.size()), flag)) return true;
    return false;
}

bool read_track(const pugi::xml_node& root, Chart& chart) {
    // Kept before the code is checked; race_name later searches each race's text for it.
    chart.track_name = std::string(text_of(root.child("TRACK"), "NAME"));
    const std::string_view code = text_of(root.child("TRACK"), "CODE");
    if (code.empty() || code.size() > card::TRACK_LENGTH) return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Letters only, after the change to upper case. A code shorter than TRACK_LENGTH leaves
        // the remaining places as the fresh Chart has them.
        if (c < 'A' || c > 'Z') return false;
        chart.track[i] = c;
    }
    return true;
}

// RACE_DATE is YYYY-MM-DD.
bool read_date(const pugi::xml_node& root, Chart& chart) {
    const std::string_view date = trimmed(root.attribute("RACE_DATE").value());
    // The length is tested first, which makes the indexing here and the fixed substrings below
    // valid.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    const int32_t year = whole_number(date.substr(0, 4), 9999);
    const int32_t month = whole_number(date.substr(5, 2), 12);
    const int32_t day = whole_number(date.substr(8, 2), 31);
    // A part that is no number came back as -1 and fails here too. The month is known to be 1 to
    // 12 before days_in_month is asked, so February 30 is refused by the right month's length.
    if (year < 1 || month < 1 || day < 1 || day > util::days_in_month(year, month)) return false;
    chart.year = year;
    chart.month = month;
    chart.day = day;
    // DATEED gets working copies, so the chart's own date stays as read whatever the call does to
    // its arguments.
    int32_t y = year;
    int32_t m = month;
    int32_t d = day;
    util::DATEED(chart.day_number, y, m, d, util::DATEED_ENCODE);
    return true;
}

// A chart's text in a message: printable, and not the whole of a hostile one.
std::string quoted(std::string_view text) {
    constexpr std::size_t LONGEST_SHOWN = 24;
    std::string shown = util::printable_ascii(text.substr(0, LONGEST_SHOWN));
    if (text.size() > LONGEST_SHOWN) shown += "...";
    return '"' + shown + '"';
}

// Cents, or not known: when the chart gives none, and when what it gives is no amount a race
// file can hold, which is noted as a problem of the race. whose names the starter (" of post
// 3"), empty for an amount of the race.
int64_t amount_of(std::string_view text, const std::string& what, const std::string& whose,
                  ChartRace& race) {
    const int64_t cents = cents_of(text);
    // An empty text also gives -1, but an amount the chart leaves out is no problem to report.
    if (cents < 0 && !text.empty())
        race.problems.push_back(what + " " + quoted(text) + whose +
                                " not an amount the race file can hold, kept as not known");
    return cents;
}

// Money of a race in whole dollars ("40000", "40000.00"); cents are dropped.
int64_t dollars_of(std::string_view text) {
    // Plain digits are dollars as they stand and do not pass through cents, whose reader has a
    // 32-bit bound. Other forms go on to cents_of: "40,000.75" gives 4000075 cents, so 40000.
    const int32_t whole = whole_number(text, LARGEST_NUMBER);
    if (whole != NOT_KNOWN) return whole;
    const int64_t cents = cents_of(text);
    return cents < 0 ? NOT_KNOWN : cents / 100;
}

// A decimal such as lengths or seconds in hundredths, not known when it does not fit 32 bits.
int32_t hundredths_of(std::string_view text) {
    const int64_t hundredths = cents_of(text);
    // The -1 of an unreadable text passes this test and stays not known; "70.25" gives 7025.
    return hundredths <= LARGEST_NUMBER ? static_cast<int32_t>(hundredths) : NOT_KNOWN;
}

// "First Last" of a JOCKEY or TRAINER.
std::string person_of(const pugi::xml_node& node) {
    // The qualification is needed: a plain person_of would find this one-argument function first
    // and hide the three-argument one of the enclosing namespace.
    return results::person_of(text_of(node, "FIRST_NAME"), text_of(node, "MIDDLE_NAME"),
                              text_of(node, "LAST_NAME"));
}

// The stretch call's position and the lengths behind at the finish.
void read_calls(const pugi::xml_node& node, ChartEntry& entry) {
    // A call the chart lacks leaves its field not known; of repeated calls the last one counts.
    for (const pugi::xml_node call : node.children("POINT_OF_CALL")) {
        const std::string_view which = trimmed(call.attribute("WHICH").value());
        if (which == "5") entry.stretch_position = whole_number(text_of(call, "POSITION"), 99);
        if (equal_ignoring_case(which, "FINAL"))
            entry.final_lengths = hundredths_of(text_of(call, "LENGTHS"));
    }
}

ChartEntry read_entry(const pugi::xml_node& node, ChartRace& race) {
    ChartEntry entry;
    entry.name = std::string(chart_horse_name(text_of(node, "NAME")));
    entry.program = std::string(text_of(node, "PROGRAM_NUM"));
    entry.post = whole_number(text_of(node, "POST_POS"), LARGEST_NUMBER);
    // whole_number accepts 0, but there is no post 0. The finish below is treated alike, so later
    // tests for a finish of at least 1 pass over a starter without one.
    if (entry.post == 0) entry.post = NOT_KNOWN;
    entry.finish = whole_number(text_of(node, "OFFICIAL_FIN"), LARGEST_FINISH);
    if (entry.finish == 0) entry.finish = NOT_KNOWN;
    const std::string_view flags = text_of(node, "DH_DQ_FLAGS");
    entry.dead_heat = contains_flag(flags, "DH");
    entry.disqualified = contains_flag(flags, "DQ");
    // Odds go straight to cents_of, so unreadable odds become not known without a noted problem,
    // unlike the payoffs below.
    entry.odds = cents_of(text_of(node, "DOLLAR_ODDS"));
    entry.weight = whole_number(text_of(node, "WEIGHT"), LARGEST_NUMBER);
    entry.age = whole_number(text_of(node, "AGE"), LARGEST_NUMBER);
    const std::string_view sex = text_of(node.child("SEX"), "CODE");
    entry.sex = sex.size() == 1 ? sex.front() : '\0';
    entry.claim_price = dollars_of(text_of(node, "CLAIM_PRICE"));
    entry.start_position = whole_number(text_of(node, "START_POSITION"), LARGEST_NUMBER);
    read_calls(node, entry);
    entry.speed_rating = whole_number(text_of(node, "SPEED_RATING"), LARGEST_NUMBER);
    entry.jockey = person_of(node.child("JOCKEY"));
    entry.trainer = person_of(node.child("TRAINER"));
    // Built after the post and the name are read, as a problem names the starter by post, or by
    // name when the post is not known.
    const std::string whose = entry.post == NOT_KNOWN ? " of " + util::printable_ascii(entry.name)
                                                      : " of post " + std::to_string(entry.post);
    for (int32_t n = 0; n < card::RESULT_AMOUNTS; ++n)
        entry.payoffs[n] =
            static_cast<int32_t>(amount_of(text_of(node, PAYOFF_ELEMENTS[n]),
                                           std::string(POOL_NAMES[n]) + " payoff", whose, race));
    return entry;
}

// A 0.00 for a starter that finished in the money of a pool means the race did not offer that
// pool (a small field without show betting): no bet on any of its starters could be made there.
void leave_out_pools_not_offered(ChartRace& race) {
    // ahead[f]: the starters that finished before a finish of f; dead heats share a finish.
    std::array<int32_t, LARGEST_FINISH + 2> ahead{};
    // Each starter counts one place past its own finish, so neither it nor those in a dead heat
    // with it count as ahead of it.
    for (const ChartEntry& entry : race.entries)
        if (entry.finish >= 1) ++ahead[entry.finish + 1];
    // Running sums turn the counts into starters ahead. Finishes 1, 1, 3 give ahead[1] = 0 and
    // ahead[3] = 2: the third is in the money for show (2 < 3) but not for place (2 < 2 fails).
    for (std::size_t f = 1; f < ahead.size(); ++f) ahead[f] += ahead[f - 1];
    for (int32_t n = 0; n < card::RESULT_AMOUNTS; ++n) {
        const int32_t paid_places = n + 1;  // win, place, show
        const bool not_offered =
            std::any_of(race.entries.begin(), race.entries.end(), [&](const ChartEntry& entry) {
                // A 0.00 outside the paid places is ordinary and proves nothing, and a payoff not
                // known is not 0, so neither marks the pool as not offered.
                return entry.finish >= 1 && ahead[entry.finish] < paid_places &&
                       entry.payoffs[n] == 0;
            });
        if (not_offered)
            for (ChartEntry& entry : race.entries) entry.payoffs[n] = NOT_KNOWN;
    }
}

// The first wager of each kind counts; a kind not offered stays not known.
void read_exotics(const pugi::xml_node& race_node, ChartRace& race) {
    for (const pugi::xml_node wager : race_node.child("EXOTIC_WAGERS").children("WAGER")) {
        const std::string_view type = text_of(wager, "WAGER_TYPE");
        for (int32_t n = 0; n < card::RESULT_AMOUNTS; ++n) {
            // A kind that already has a payoff is passed over, so later wagers of that kind
            // neither replace it nor add problems.
            if (race.exotics[n] != NOT_KNOWN || !equal_ignoring_case(type, EXOTIC_NAMES[n]))
                continue;
            const std::string what(EXOTIC_NAMES[n]);
            const int64_t paid = amount_of(text_of(wager, "PAYOFF"), what + " payoff", "", race);
            // The kind stays open after an unreadable payoff, so a later wager of the same kind
            // can still fill it.
            if (paid < 0) continue;
            // NUM_TICKETS is read as the ticket's price: 61.75 for 0.50 gives 6175 x 200 / 50 =
            // 24700 cents. A missing or zero price leaves the exotic not known.
            race.exotics[n] = two_dollar_payoff(
                paid, amount_of(text_of(wager, "NUM_TICKETS"), what + " ticket", "", race));
        }
    }
}

// DISTANCE in hundredths of a furlong for DIST_UNIT F, in yards for Y, in metres for M.
int32_t distance_in_yards(const pugi::xml_node& race_node) {
    constexpr int64_t LONGEST = 100'000;
    const int64_t given = whole_number(text_of(race_node, "DISTANCE"), LARGEST_NUMBER);
    const std::string_view unit = text_of(race_node, "DIST_UNIT");
    // The bound applies to the number as given, before its unit is looked at, and keeps every
    // conversion below within 32 bits.
    if (given == NOT_KNOWN || given > LONGEST) return NOT_KNOWN;
    // Adding half the divisor rounds to the nearest yard: 550 hundredths of a furlong give 1210
    // yards, and 1600 metres below give 1750.
    if (equal_ignoring_case(unit, "F"))
        return static_cast<int32_t>((given * card::YARDS_PER_FURLONG + 50) / 100);
    if (equal_ignoring_case(unit, "Y")) return static_cast<int32_t>(given);
    // A yard is 0.9144 metres exactly.
    if (equal_ignoring_case(unit, "M")) return static_cast<int32_t>((given * 10'000 + 4572) / 9144);
    return NOT_KNOWN;
}

// The race's name: RACE_TEXT runs on from it into the track's name and the conditions.
std::string race_name(const pugi::xml_node& race_node, const std::string& track_name) {
    const std::string_view text = text_of(race_node, "RACE_TEXT");
    if (track_name.empty()) return {};
    for (std::size_t at = 0; at + track_name.size() <= text.size(); ++at)
        if (equal_ignoring_case(text.substr(at, track_name.size()), track_name))
            return std::string(trimmed(text.substr(0, at)));
    // Without the track's name in the text nothing marks where the race's name ends, so none is
    // given.
    return {};
}

// Needs the track's name in the chart, so read_track must have run before.
void read_conditions(const pugi::xml_node& race_node, const Chart& chart, ChartRace& race) {
    race.type = std::string(text_of(race_node, "TYPE"));
    race.name = race_name(race_node, chart.track_name);
    race.age_restriction = std::string(text_of(race_node, "AGE_RESTRICTIONS"));
    race.surface = std::string(text_of(race_node, "SURFACE"));
    race.condition = std::string(text_of(race_node, "TRK_COND"));
    race.purse = dollars_of(text_of(race_node, "PURSE"));
    race.distance = distance_in_yards(race_node);
    race.win_time = hundredths_of(text_of(race_node, "WIN_TIME"));
    for (const pugi::xml_node scratch : race_node.children("SCRATCH"))
        race.scratched.emplace_back(chart_horse_name(text_of(scratch, "NAME")));
}

}  // namespace

const char* describe(ChartStatus status) {
    switch (status) {
        case ChartStatus::ok:
            return "read";
        case ChartStatus::cannot_open:
            return "cannot open";
        case ChartStatus::not_a_file:
            return "not a regular file";
        case ChartStatus::too_large:
            return "too large for a chart";
        case ChartStatus::read_error:
            return "read error";
        case ChartStatus::not_xml:
            return "not well-formed XML";
        case ChartStatus::out_of_memory:
            return "not enough memory to read it";
        case ChartStatus::not_a_chart:
            return "not a result chart";
        case ChartStatus::no_track:
            return "no track code (TRACK/CODE)";
        case ChartStatus::no_date:
            return "no race date (RACE_DATE)";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new status has no text.
    return "unreadable";
}

ChartStatus parse_chart(const char* data, std::size_t size, Chart& chart) {
    // Nothing of an earlier chart survives, even when parsing fails; after a failure the chart may
    // be partly filled.
    chart = Chart{};
    pugi::xml_document document;
    // load_buffer works on its own copy, so the caller's bytes stay unchanged.
    const pugi::xml_parse_result parsed = document.load_buffer(data, size);
    // Tested before the general failure, which is also true here and would blame the XML.
    if (parsed.status == pugi::status_out_of_memory) return ChartStatus::out_of_memory;
    if (!parsed) return ChartStatus::not_xml;
    const pugi::xml_node root = document.child("CHART");
    if (!root) return ChartStatus::not_a_chart;
    if (!read_track(root, chart)) return ChartStatus::no_track;
    if (!read_date(root, chart)) return ChartStatus::no_date;
    for (const pugi::xml_node race_node : root.children("RACE")) {
        ChartRace race;
        race.number = whole_number(race_node.attribute("NUMBER").value(), 99);
        // A race without a number from 1 to 99 is dropped whole, with no problem noted.
        if (race.number < 1) continue;
        read_conditions(race_node, chart, race);
        for (const pugi::xml_node entry : race_node.children("ENTRY"))
            race.entries.push_back(read_entry(entry, race));
        // Needs every starter of the race, since who is in the money depends on how many finished
        // ahead.
        leave_out_pools_not_offered(race);
        read_exotics(race_node, race);
        chart.races.push_back(std::move(race));
    }
    // A chart with no usable race is still read successfully, with an empty list.
    return ChartStatus::ok;
}

// When the file cannot be read the chart is left as the caller had it; it is reset only once
// parsing starts.
ChartStatus read_chart_file(const char* path, Chart& chart) {
    std::string bytes;
    switch (util::read_whole_file(path, MAX_CHART_BYTES, bytes)) {
        case util::WholeFileStatus::ok:
        case util::WholeFileStatus::shrank:  // what was there is the chart
            return parse_chart(bytes.data(), bytes.size(), chart);
        case util::WholeFileStatus::cannot_open:
            return ChartStatus::cannot_open;
        case util::WholeFileStatus::not_regular:
            return ChartStatus::not_a_file;
        case util::WholeFileStatus::too_large:
            return ChartStatus::too_large;
        case util::WholeFileStatus::read_error:
            return ChartStatus::read_error;
    }
    return ChartStatus::read_error;
}

}  // namespace dorb::results
