#pragma once
// The most bytes the test program held allocated at once: the global allocation functions of
// the test program count what they hand out.

#include <cstddef>

namespace dorb::test {

// Starts a new count of the peak from what is allocated now.
void reset_peak_allocation();
// The most bytes held at once since the last reset, beyond what was held then.
std::size_t peak_allocation();

}  // namespace dorb::test
