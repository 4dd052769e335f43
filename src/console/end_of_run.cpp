// The end of a run that the user did not choose.
#include <unistd.h>

#include <cstdlib>

#include "console/terminal.h"
#include "util/file_units.h"

namespace dorb::console {

void Terminal::finish_run(int32_t status) {
    flush_output();
    if (end_of_run_hook_ != nullptr) end_of_run_hook_();
    util::close_all_files();
    std::exit(status);
}

void Terminal::finish_run(int32_t status, std::string_view reason) {
    flush_output();
    // On the terminal the reason starts a line of its own below whatever the screen showed.
    const std::string_view start = isatty(STDERR_FILENO) ? "\r\ndorb: " : "dorb: ";
    for (const std::string_view part : {start, reason, std::string_view("\n")})
        if (::write(STDERR_FILENO, part.data(), part.size()) < 0) break;
    finish_run(status);
}

}  // namespace dorb::console
