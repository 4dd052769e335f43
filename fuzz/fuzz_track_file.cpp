// A track reference file of arbitrary bytes: looking tracks up in it never crashes, and what a
// lookup hands back fits the fields it fills.
#include <cstddef>
#include <cstdint>

#include "card/track_file.h"
#include "fuzz_support.h"
#include "util/text.h"

namespace {

using namespace dorb;

void look_up(util::TextView abbreviation) {
    util::Text<3> code(abbreviation);
    util::Text<35> name;
    int32_t status = 1;
    card::GET_TRACK_NAME(status, name, code);
    if (status != 0 && status != -1) fuzz::fail("a lookup status other than found or absent");
    int32_t id = 0;
    card::GET_TRACK_ID(id, code);
    util::Text<3> unpacked;
    card::GET_TRACK_CODE(id, unpacked);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enter_scratch_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::write_file("DORB.trk", data, size);
    card::close_track_list();
    int32_t status = 0;
    util::Text<12> missing;
    card::CHECK_TRACK_FILE(status, missing);
    if (status != 0) fuzz::fail("the track file just written is missing");
    // The file's own first abbreviation, then a track that may or may not be there in two cases
    // (the second lookup answers from memory) and a blank one.
    const std::size_t first = size < 3 ? size : 3;
    look_up(util::TextView(reinterpret_cast<const char*>(data), first));
    look_up("aqu");
    look_up("AQU");
    look_up("   ");
    return 0;
}
