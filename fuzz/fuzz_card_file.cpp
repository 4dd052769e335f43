// A card file of arbitrary bytes: importing it never crashes, every value it puts on the card
// is within its field's range, and every race file it writes reads back.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "card/labels.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "fuzz_support.h"
#include "import/card_import.h"
#include "util/file_units.h"

namespace {

using namespace dorb;
using card::MISSING;
using card::RACE_CARD;

// MISSING passes whatever the bounds, so a field left without a value is accepted; both bounds are
// inclusive.
bool within(int32_t value, int32_t lowest, int32_t highest) {
    return value == MISSING || (value >= lowest && value <= highest);
}

// Counts on index_of answering 0 for a value that has no row in the table. MISSING passes here as
// it does in within.
template <std::size_t N, std::size_t W>
bool listed(int32_t value, const card::CodeTable<N, W>& table) {
    return value == MISSING || table.index_of(value) != 0;
}

// Works on the global RACE_CARD, so the race file has to be read into it first. Each failed test
// ends the process through fuzz::fail, so a later test can rely on the earlier ones having held.
void check_ranges() {
    card::RaceCard& c = RACE_CARD;
    if (!listed(c.TODAY_DISTANCE, card::DISTANCE_TABLE) ||
        !listed(c.TODAY_CLASS, card::CLASS_TABLE) || !within(c.TODAY_PRICE, 0, 999999) ||
        !within(c.ENTRY_COUNT, 0, card::ENTRY_SLOTS))
        fuzz::fail("today's race out of range");
    for (int32_t i = 1; i <= c.ENTRY_COUNT; ++i) {
        // A scratched entry skips the field checks below, but its name is still checked by the
        // last loop.
        if (c.is_scratched(i)) continue;
        if (!within(c.POST_POSITION(i), 1, card::ENTRY_SLOTS) ||
            !within(c.TODAY_WEIGHT(i), 100, 999) || !listed(c.ENTRY_SEX(i), card::SEX_TABLE) ||
            !within(c.ENTRY_AGE(i), 2, 99) || !within(c.FAVORITE_STREAK(i), 0, 10) ||
            !within(c.PACELINE_COUNT(i), 0, card::PACELINES))
            fuzz::fail("an entry out of range");
        for (int32_t y = 1; y <= card::RECORD_YEARS; ++y)
            if (!within(c.RECORD_STARTS(i, y), 0, 99) || !within(c.RECORD_WINS(i, y), 0, 99) ||
                !within(c.RECORD_PLACES(i, y), 0, 99) || !within(c.RECORD_SHOWS(i, y), 0, 99) ||
                !within(c.RECORD_EARNINGS(i, y), 0, 9999999))
                fuzz::fail("a record out of range");
        // The count was tested against PACELINES above, so k stays within the card's pacelines.
        // Times must be multiples of 20: 1220 passes, while 1210 lies in range but leaves 10 and
        // fails. MISSING is let off the remainder test explicitly. The date is the one paceline
        // field tested here that may not be MISSING.
        for (int32_t k = 1; k <= c.PACELINE_COUNT(i); ++k)
            if (!listed(c.PL_DISTANCE(i, k), card::DISTANCE_TABLE) ||
                !listed(c.PL_CONDITION(i, k), card::TRACK_CONDITION_TABLE) ||
                !listed(c.PL_CLASS(i, k), card::CLASS_TABLE) ||
                !within(c.PL_PRICE(i, k), 0, 999999) || !within(c.PL_WEIGHT(i, k), 100, 999) ||
                !within(c.PL_BREAK_CALL(i, k), 1, 20) || !within(c.PL_STRETCH_CALL(i, k), 1, 20) ||
                !within(c.PL_FINISH_CALL(i, k), 1, 20) || !within(c.PL_LENGTHS(i, k), 0, 9975) ||
                !within(c.PL_TIME(i, k), 20, 59980) ||
                (c.PL_TIME(i, k) != MISSING && c.PL_TIME(i, k) % 20 != 0) ||
                !within(c.PL_SPEED_INDEX(i, k), 1, 999) || c.PL_DATE(i, k) == MISSING)
                fuzz::fail("a paceline out of range");
    }
    // Covers every slot, whatever the entry count or scratches. The cast matters where char is
    // signed: a byte of 128 or more would otherwise be negative, count as less than 32 and be
    // reported as a control character.
    for (int32_t post = 1; post <= card::ENTRY_SLOTS; ++post)
        for (char ch : c.ENTRY_NAME(post))
            if (static_cast<unsigned char>(ch) < 32 || ch == 127)
                fuzz::fail("a control character in a name");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Must come before the folder is made, because "races" is relative to the current directory.
    fuzz::enter_scratch_directory();
    std::filesystem::create_directory("races");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::write_file("card.DRF", data, size);
    import::CardImport result;
    // Arbitrary bytes are mostly no card at all, so a refused import is a normal end of the run
    // and not a failure.
    if (!import::import_card("card.DRF", {"races", true}, result)) return 0;
    for (const import::ImportedRace& race : result.races) {
        // Skipped before the read, which would treat a file that is not there as a broken
        // invariant.
        if (race.outcome == import::RaceFileOutcome::name_taken) continue;
        const std::string path = "races/" + race.file_name;
        int32_t unit = 0;
        util::NEXT_AVAILABLE_UNIT(unit);
        int32_t read = 0;
        // Loads the race into RACE_CARD, which check_ranges then inspects; a nonzero result leaves
        // nothing worth checking.
        card::READ_FILE(read, unit, std::string_view(path));
        if (read != 0) fuzz::fail("a race file the importer wrote could not be read");
        check_ranges();
        // The folder outlives this input, so a file left behind could make a later input find its
        // name taken and the outcome depend on earlier runs.
        std::filesystem::remove(path);
    }
    return 0;
}
