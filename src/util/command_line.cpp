#include "util/command_line.h"

namespace dorb::util {
namespace {

// The program's own arguments, as the system handed them over; never copied.
const char* const* arguments = nullptr;
int argument_count = 0;

}  // namespace

void set_program_arguments(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr) {
        arguments = nullptr;
        argument_count = 0;
        return;
    }
    arguments = argv + 1;
    argument_count = argc - 1;
}

int32_t program_argument_count() {
    return argument_count;
}

std::string_view program_argument(int32_t index) {
    if (index < 1 || index > argument_count || arguments[index - 1] == nullptr) return {};
    return arguments[index - 1];
}

}  // namespace dorb::util
