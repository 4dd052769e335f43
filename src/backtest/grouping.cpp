#include "backtest/grouping.h"

#include <array>

#include "backtest/figures.h"
#include "card/labels.h"

namespace dorb::backtest {

namespace {

struct SplitName {
    std::string_view name;
    Split split;
    std::string_view title;
    std::string_view phrase;
};

constexpr std::array<SplitName, 4> SPLITS = {{
    {"track", Split::track, "Track", "track"},
    {"class", Split::race_class, "Class", "class"},
    {"distance", Split::distance, "Distance", "distance"},
    {"field", Split::field, "Field", "field size"},
}};

constexpr std::string_view NOT_GIVEN = "?";
// The one-half sign of the distance labels is a code page 437 character; the report is plain.
constexpr char ONE_HALF_SIGN = '\xAB';

std::string track_label(const RaceOutcome& race) {
    std::string label;
    for (char ch : trimmed(race.track.view())) label += ch >= '!' && ch <= '~' ? ch : '?';
    return label.empty() ? std::string(NOT_GIVEN) : label;
}

std::string class_label(int32_t class_code) {
    const std::string label = trimmed(card::CLASS_TABLE.label_of(class_code).view());
    return label.empty() ? std::string(NOT_GIVEN) : label;
}

std::string distance_label(int32_t yards) {
    std::string label;
    for (char ch : trimmed(card::DISTANCE_TABLE.label_of(yards).view())) {
        if (ch == ONE_HALF_SIGN)
            label += " 1/2";
        else
            label += ch;
    }
    if (!label.empty()) return label;
    return yards > 0 ? std::to_string(yards) + " yd" : std::string(NOT_GIVEN);
}

}  // namespace

bool split_named(std::string_view name, Split& split) {
    for (const SplitName& s : SPLITS) {
        if (s.name != name) continue;
        split = s.split;
        return true;
    }
    return false;
}

std::string split_choices() {
    std::string choices;
    for (std::size_t n = 0; n < SPLITS.size(); ++n) {
        if (n > 0) choices += n + 1 == SPLITS.size() ? " or " : ", ";
        choices += SPLITS[n].name;
    }
    return choices;
}

std::string_view split_title(Split split) {
    for (const SplitName& s : SPLITS)
        if (s.split == split) return s.title;
    return {};
}

std::string_view split_phrase(Split split) {
    for (const SplitName& s : SPLITS)
        if (s.split == split) return s.phrase;
    return {};
}

GroupKey group_of(Split split, const RaceOutcome& race) {
    switch (split) {
        case Split::track:
            return {0, track_label(race)};
        case Split::race_class:
            return {race.class_code, class_label(race.class_code)};
        case Split::distance:
            return {race.distance, distance_label(race.distance)};
        case Split::field:
            return {race.starters, std::to_string(race.starters)};
        case Split::none:
            break;
    }
    return {};
}

}  // namespace dorb::backtest
