#include "predict/morning_line.h"

#include "odds/odds_line.h"

namespace dorb::predict {

// Race files do not carry the morning line yet: this reads their column once they do, and is
// the one place that reads it.
double morning_line_of(const card::RaceCard&, int32_t) {
    return odds::NO_MORNING_LINE;
}

}  // namespace dorb::predict
