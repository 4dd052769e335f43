#pragma once
// The current colour setting, taken when constructed and put back by restore(): bold code with
// the colours first, then the blink code, then the reverse code.

#include <cstdint>

#include "console/colour.h"

namespace dorb::fields {

class SavedColours {
  public:
    SavedColours() {
        console::GET_CURRENT_COLOR(reverse_, blink_, bold_, background_, foreground_);
    }
    void restore() const {
        console::COLOR(bold_, background_, foreground_);
        console::COLOR(blink_, console::colour::NO_CHANGE, console::colour::NO_CHANGE);
        console::COLOR(reverse_, console::colour::NO_CHANGE, console::colour::NO_CHANGE);
    }

  private:
    int32_t reverse_ = 0;
    int32_t blink_ = 0;
    int32_t bold_ = 0;
    int32_t background_ = 0;
    int32_t foreground_ = 0;
};

}  // namespace dorb::fields
