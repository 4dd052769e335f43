#pragma once
// The orderly end of a run that the user did not choose: end of input or a broken output.

#include <cstdint>
#include <string_view>

namespace dorb::console {

// Flushes the output, runs the current terminal's end-of-run hook, closes every file unit and
// exits with status; the terminal is restored by the exit handlers of the raw-mode guard.
[[noreturn]] void finish_run(int32_t status);
// The same, saying why on standard error first: "dorb: " and the reason on a line.
[[noreturn]] void finish_run(int32_t status, std::string_view reason);

}  // namespace dorb::console
