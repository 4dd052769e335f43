#pragma once
// The report's numbers as text. Ratios are rounded once, to one decimal, halves away from zero.

#include <cstdint>
#include <string>
#include <string_view>

namespace dorb::backtest {

// numerator / denominator in tenths, rounded; 0 for a denominator of 0.
int64_t rounded_tenths(int64_t numerator, int64_t denominator);
// "12.5", "-3.8", "0.0".
std::string tenths_text(int64_t tenths);
// 100 x part / whole with one decimal; "-" when whole is 0.
std::string percent_text(int64_t part, int64_t whole);
// The return on the money staked, 100 x (returned - staked) / staked, signed: "+3.8", "-100.0",
// "+0.0"; "-" when nothing was staked.
std::string roi_text(int64_t returned, int64_t staked);
// Cents as dollars and cents: "8.30", "-1.70".
std::string dollars_text(int64_t cents);
// The value in units (10: tenths or 100: cents) as whole and fraction, signed when negative or
// when plus is asked for, written from at: what the texts above are made of. Returns the end
// of what it wrote, at most MOST_FIXED_CHARS.
inline constexpr int32_t MOST_FIXED_DIGITS = 19;  // of an int64_t
inline constexpr int32_t MOST_FIXED_CHARS = 1 + MOST_FIXED_DIGITS + 1 + 2;
char* write_fixed(char* at, int64_t value, int64_t unit, bool plus);
// A day number as m/dd/yy.
std::string date_text(int32_t date);
// The text without its leading and trailing blanks.
std::string trimmed(std::string_view text);

}  // namespace dorb::backtest
