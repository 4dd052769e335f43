#pragma once
// The two-digit, zero-padded number fields of the control sequences.

#include <cstdint>

namespace dorb::console {

// Writes value as two digits; "**" when it does not fit.
inline void put_two_digits(int32_t value, char* out) {
    if (value < 0 || value > 99) {
        out[0] = out[1] = '*';
        return;
    }
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace dorb::console
