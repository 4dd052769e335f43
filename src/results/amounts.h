#pragma once
// Money amounts of a chart in whole cents, read without floating point.

#include <cstdint>
#include <string_view>

namespace dorb::results {

// "98.96" gives 9896, "2" gives 200, "1,234.50" gives 123450; -1 for anything that is not a
// number of at least zero.
int64_t cents_of(std::string_view text);
// The payoff of a $2 ticket from the payoff of a ticket of base cents (200 for $2, 50 for
// $0.50): payoff x 200 / base, rounded down to the cent as tracks round payoffs down.
// -1 when either is not known or the base is 0.
int64_t two_dollar_payoff(int64_t payoff, int64_t base);

}  // namespace dorb::results
