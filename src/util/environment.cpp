#include <array>
#include <cstdlib>
#include <cstring>

#include "util/command_line.h"
#include "util/text_utils.h"

namespace dorb::util {

void GET_ENVIRONMENT_VARIABLE(TextRef value, TextRef name) {
    value.fill();
    UPCASE(static_cast<int32_t>(name.size()), name);
    const std::size_t length = static_cast<std::size_t>(STRLEN(name));
    std::array<char, 256> key{};
    // A name that cannot be a variable name (too long, or holding a NUL or "=") has no value.
    if (length == 0 || length >= key.size()) return;
    for (std::size_t i = 0; i < length; ++i) {
        if (name[i] == '\0' || name[i] == '=') return;
        key[i] = name[i];
    }
    const char* found = std::getenv(key.data());
    if (found == nullptr) return;
    value.assign(TextView(found, std::strlen(found)));
}

}  // namespace dorb::util
