// A result chart of arbitrary bytes: reading it never crashes, and its results put on a full
// card leave every result field within what the race file can hold.
#include <cstddef>
#include <cstdint>

#include "card/race_card.h"
#include "card/race_file.h"
#include "fuzz_support.h"
#include "results/chart.h"
#include "results/race_results.h"

namespace {

using namespace dorb;
using card::RACE_CARD;

// Gives every slot an unscratched entry whose post equals its slot number, so results for any post
// from 1 to ENTRY_SLOTS have an entry to land on.
void full_card() {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    RACE_CARD.ENTRY_COUNT = card::ENTRY_SLOTS;
    for (int32_t slot = 1; slot <= card::ENTRY_SLOTS; ++slot) {
        RACE_CARD.POST_POSITION(slot) = slot;
        RACE_CARD.ENTRY_NAME(slot) = "A";
        // Makes the names differ by slot: slot 1 is "A", slot 3 is 'A' + 2, "C".
        RACE_CARD.ENTRY_NAME(slot)[0] = static_cast<char>('A' + slot - 1);
        RACE_CARD.set_scratched(slot, false);
    }
}

// Here -1 is accepted as well as the real values. An entry amount may be 0, but a race amount of 0
// fails.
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
        if (amount < -1 || amount == 0 || amount > card::LARGEST_RACE_AMOUNT)
            fuzz::fail("race amount out of range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // One object serves all inputs, so anything parse_chart left in it from an earlier chart would
    // show up in the checks below.
    static results::Chart chart;
    if (results::parse_chart(reinterpret_cast<const char*>(data), size, chart) !=
        results::ChartStatus::ok)
        return 0;
    if (chart.day_number < 1) fuzz::fail("a chart accepted without a day number");
    for (const results::ChartRace& race : chart.races) {
        if (race.number < 1 || race.number > 99) fuzz::fail("race number out of range");
        // Results go onto the global card, so it is refilled for each race; otherwise check_card
        // could be looking at values from the race before.
        full_card();
        results::RaceOutcome outcome;
        results::apply_results(race, outcome);
        check_card();
    }
    return 0;
}
