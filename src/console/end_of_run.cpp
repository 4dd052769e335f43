/*
 * Ends the run in a fixed order: output is flushed first, and the hook runs while the file units
 * are still open.
 */
#include "console/end_of_run.h"

#include <cstdlib>

#include "console/terminal.h"
#include "util/file_units.h"

namespace dorb::console {

namespace {
EndOfRunHook end_of_run_hook = nullptr;
}

void set_end_of_run_hook(EndOfRunHook hook) {
    end_of_run_hook = hook;
}

void finish_run(int32_t status) {
    flush_output();
    if (end_of_run_hook != nullptr) end_of_run_hook();
    util::close_all_files();
    std::exit(status);
}

}  // namespace dorb::console
