// A DORB.created list of arbitrary bytes: reading it never crashes, and only a file it names
// with the checksum of its bytes counts as one dorb-results may make again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "results/created_files.h"

namespace {

using namespace dorb;

constexpr const char* RACE_FILE = "CD_08522.01";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enter_scratch_directory();
    fuzz::write_file(RACE_FILE, reinterpret_cast<const uint8_t*>("x"), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::write_file(results::CREATED_FILES_LIST, data, size);
    results::CreatedFiles created("");
    // A name the list cannot hold is never taken for one of its own.
    if (created.unchanged("../" + std::string(RACE_FILE)) || created.unchanged(""))
        fuzz::fail("a name not in the list passed as made from charts");
    created.unchanged(RACE_FILE);
    return 0;
}
