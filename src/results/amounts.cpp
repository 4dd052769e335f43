#include "results/amounts.h"

#include <array>
#include <cstddef>

#include "card/record_fields.h"

namespace dorb::results {

int64_t cents_of(std::string_view text) {
    // Thousands separators are dropped, white space is a blank; what is left must be one plain
    // decimal number between blanks.
    std::array<char, 24> packed{};
    std::size_t n = 0;
    for (const char c : text) {
        if (c == ',') continue;
        if (n == packed.size()) return -1;
        packed[n++] = c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
    if (n == 0) return -1;
    // The race file's own reader of fixed-point numbers: integer arithmetic, 32-bit bound.
    card::record::FreeForm reader(util::TextView(packed.data(), n));
    card::record::Decimal amount;
    card::record::Decimal extra;
    if (!reader.next_decimal(amount) || amount.negative || reader.next_decimal(extra)) return -1;
    return amount.hundredths;
}

int64_t two_dollar_payoff(int64_t payoff, int64_t base) {
    if (payoff < 0 || base <= 0) return -1;
    return payoff * 200 / base;
}

}  // namespace dorb::results
