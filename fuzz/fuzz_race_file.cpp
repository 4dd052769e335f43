// A race file of arbitrary bytes: reading it never crashes, and a card it loads is laid out,
// written and read back again as a whole.
#include <cstddef>
#include <cstdint>

#include "card/race_card.h"
#include "card/race_file.h"
#include "fuzz_support.h"
#include "util/file_units.h"

namespace {

using namespace dorb;

int32_t read_race(const char* name) {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::READ_FILE(result, unit, name);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enter_scratch_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::write_file("AQU34134.01", data, size);
    if (read_race("AQU34134.01") != 0) return 0;
    card::arrange_by_post_position();
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::WRITE_FILE(result, unit, "AQU34134.02");
    if (result != 0) fuzz::fail("a card that was read could not be written");
    if (read_race("AQU34134.02") != 0) fuzz::fail("a file the program wrote could not be read");
    return 0;
}
