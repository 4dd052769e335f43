/*
 * Subtracts the year's January 1 from the date, counting from 1.
 */
#include "engine/card_reading.h"

#include "util/dates.h"

namespace dorb::engine {

int32_t day_of_year(int32_t date) {
    return date - util::january_first(util::year_in_century(date)) + 1;
}

}  // namespace dorb::engine
