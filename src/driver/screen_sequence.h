#pragma once
// The fixed order of the screens for a race, with its go-on and go-back rules.

#include <cstdint>

#include "driver/main_screen.h"
#include "fields/help.h"

namespace dorb::driver {

struct StartingCard {
    bool race_loaded = false;      // the card came from a race file and is kept when entered
    bool restored = false;         // with race_loaded: the backup of unfinished work
    bool load_failed = false;      // a race file was named but could not be loaded
    bool file_unreadable = false;  // with load_failed: opened, but a record was unreadable
    int32_t resume_entry = 0;      // the entry whose screens come first, 0 for the usual start
};

// Walks the screens until the user leaves through the exit question; help is the run's help text.
void run_screen_sequence(Frame& frame, fields::HelpText& help, const StartingCard& start);

}  // namespace dorb::driver
