#include "util/command_line.h"

namespace dorb::util {
namespace {

// The program's own arguments, as the system handed them over; never copied. Set once at
// start-up, read from then on.
struct Arguments {
    const char* const* words = nullptr;
    int count = 0;
};

Arguments arguments;

}  // namespace

void set_program_arguments(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr) {
        arguments = {};
        return;
    }
    arguments = {argv + 1, argc - 1};
}

int32_t program_argument_count() {
    return arguments.count;
}

std::string_view program_argument(int32_t index) {
    if (index < 1 || index > arguments.count || arguments.words[index - 1] == nullptr) return {};
    return arguments.words[index - 1];
}

}  // namespace dorb::util
