// A result chart of arbitrary bytes: reading it never crashes, its results put on a full card
// leave every result field within what the race file can hold, and a card made from its races
// alone (their past races from the same chart) holds nothing the race file cannot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "card/race_file.h"
#include "fuzz_support.h"
#include "results/chart.h"
#include "results/chart_race_card.h"
#include "results/horse_index.h"
#include "results/race_results.h"

namespace {

using namespace dorb;
using card::RACE_CARD;

// Occupies every entry slot before results are applied, so a result can land on any of them. Each
// slot gets its own number as post position, a one-letter name and a cleared scratch flag.
void full_card() {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    RACE_CARD.ENTRY_COUNT = card::ENTRY_SLOTS;
    for (int32_t slot = 1; slot <= card::ENTRY_SLOTS; ++slot) {
        RACE_CARD.POST_POSITION(slot) = slot;
        // Assigning a whole name first leaves exactly one letter in place for the next line to
        // overwrite; slot 3 becomes 'A' + 3 - 1, which is C.
        RACE_CARD.ENTRY_NAME(slot) = "A";
        RACE_CARD.ENTRY_NAME(slot)[0] = static_cast<char>('A' + slot - 1);
        RACE_CARD.set_scratched(slot, false);
    }
}

// Looks at every slot, not just those the chart named, so a value written to the wrong entry is
// caught too. The lowest value accepted is -1 throughout.
void check_card() {
    for (int32_t slot = 1; slot <= card::ENTRY_SLOTS; ++slot) {
        const int32_t finish = RACE_CARD.FINISH_POSITION(slot);
        if (finish < -1 || finish > 99) fuzz::fail("finish position out of range");
        for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n) {
            const int32_t amount = RACE_CARD.RESULT_AMOUNT(slot, n);
            if (amount < -1 || amount > card::LARGEST_ENTRY_AMOUNT)
                fuzz::fail("entry amount out of range");
        }
    }
    for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n) {
        const int32_t amount = RACE_CARD.RACE_RESULT_AMOUNT(n);
        // Zero is refused for a race amount, though the entry amounts above may be zero.
        if (amount < -1 || amount == 0 || amount > card::LARGEST_RACE_AMOUNT)
            fuzz::fail("race amount out of range");
    }
}

// Every value the card made from a chart alone holds is one its field allows.
void check_made_card() {
    // The count is checked before it bounds the loop below, because fail() aborts and so no slot
    // past the last is ever read.
    const int32_t count = RACE_CARD.ENTRY_COUNT;
    if (count < 0 || count > card::ENTRY_SLOTS) fuzz::fail("entry count out of range");
    // MISSING passes whatever the range, so a value the chart did not give is no failure. Post
    // positions and past race counts are tested without this allowance.
    const auto within = [](int32_t value, int32_t lowest, int32_t highest) {
        return value == card::MISSING || (value >= lowest && value <= highest);
    };
    if (!within(RACE_CARD.TODAY_PRICE, 0, 999'999)) fuzz::fail("price out of range");
    for (int32_t slot = 1; slot <= count; ++slot) {
        const int32_t post = RACE_CARD.POST_POSITION(slot);
        if (post < 1 || post > card::ENTRY_SLOTS) fuzz::fail("post out of range");
        if (!within(RACE_CARD.TODAY_WEIGHT(slot), 100, 999)) fuzz::fail("weight out of range");
        const int32_t pacelines = RACE_CARD.PACELINE_COUNT(slot);
        if (pacelines < 0 || pacelines > card::PACELINES) fuzz::fail("past races out of range");
        // A streak is counted in past races, so with 2 of them a streak of 3 fails.
        if (RACE_CARD.FAVORITE_STREAK(slot) > pacelines) fuzz::fail("streak beyond past races");
        for (int32_t k = 1; k <= pacelines; ++k) {
            if (!within(RACE_CARD.PL_PRICE(slot, k), 0, 999'999) ||
                !within(RACE_CARD.PL_BREAK_CALL(slot, k), 1, card::ENTRY_SLOTS) ||
                !within(RACE_CARD.PL_FINISH_CALL(slot, k), 1, card::ENTRY_SLOTS) ||
                !within(RACE_CARD.PL_LENGTHS(slot, k), 0, 9975) ||
                !within(RACE_CARD.PL_TIME(slot, k), 20, 59'880) ||
                !within(RACE_CARD.PL_SPEED_INDEX(slot, k), 1, 999))
                fuzz::fail("past race value out of range");
        }
    }
}

}  // namespace

// Bytes the parser refuses end the run early; the checks apply only to an accepted chart. The
// chart is static, so the same object is handed to the parser for every input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static results::Chart chart;
    if (results::parse_chart(reinterpret_cast<const char*>(data), size, chart) !=
        results::ChartStatus::ok)
        return 0;
    if (chart.day_number < 1) fuzz::fail("a chart accepted without a day number");
    for (const results::ChartRace& race : chart.races) {
        if (race.number < 1 || race.number > 99) fuzz::fail("race number out of range");
        // The card is refilled for each race, so check_card sees the results of one race alone.
        full_card();
        results::RaceOutcome outcome;
        results::apply_results(race, outcome);
        check_card();
    }
    // The index takes in all the races and is sorted before the first card is made, since a
    // horse's past races may come from any race of the chart.
    results::HorseIndex horses;
    for (const results::ChartRace& race : chart.races) horses.add_race(chart, race);
    horses.sort();
    static std::vector<std::string> warnings;
    static results::ChartRace kept;
    for (const results::ChartRace& race : chart.races) {
        warnings.clear();
        results::map_chart_race(chart, race, horses, kept, warnings);
        check_made_card();
    }
    return 0;
}
