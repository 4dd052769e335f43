#pragma once
// The frame that stays on the screen throughout: the title row and the two rules, and the
// exit question drawn over it.

#include <cstdint>
#include <string_view>

#include "util/program_identity.h"
#include "util/text.h"

namespace dorb::driver {

using util::PROGRAM_BANNER;

// Whether the frame is on the screen: the first MAIN_SCREEN of a run sets it up.
struct Frame {
    bool ready = false;
};

// title blank for none; race_number and date -1 for none.
void MAIN_SCREEN(Frame& frame, util::TextView title, int32_t race_number, int32_t date);
// Asks whether to leave the program: answer 1 to leave, 0 to stay.
void ESCAPE(int32_t& answer);
// A question in the exit question's box (46 characters fit): answer 1 for Y, 0 for N or Enter.
void ask_yes_or_no(util::TextView question, int32_t& answer);
// The answer to a yes-or-no question: 1 for Y or y, 0 for N, n or Enter; other keys are ignored.
int32_t read_yes_or_no();

}  // namespace dorb::driver
