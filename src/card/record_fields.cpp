#include "card/record_fields.h"

#include <array>
#include <cstring>
#include <limits>

#include "card/plain_integers.h"
#include "card/race_file_layout.h"
#include "util/text_utils.h"

namespace dorb::card::record {

namespace {

constexpr int64_t INT32_LIMIT = std::numeric_limits<int32_t>::max();

bool is_separator(char c) {
    return c == util::BLANK || c == ',';
}

// An optionally signed decimal with or without a point; no exponent.
bool parse_decimal(util::TextView item, Decimal& value) {
    const char* c = item.begin();
    const char* const end = item.end();
    const bool negative = c != end && *c == '-';
    if (c != end && (*c == '+' || *c == '-')) ++c;
    int64_t hundredths = 0;
    bool any_digit = false;
    bool nonzero = false;
    for (; c != end && *c != '.'; ++c) {  // the whole part
        const auto digit = static_cast<unsigned char>(*c - '0');
        if (digit > 9) return false;
        any_digit = true;
        nonzero = nonzero || digit != 0;
        hundredths = 10 * hundredths + digit;
        if (hundredths > INT32_LIMIT) return false;
    }
    int32_t decimals = 0;  // digits after the point
    bool round_up = false;
    if (c != end) {
        for (++c; c != end; ++c) {
            const auto digit = static_cast<unsigned char>(*c - '0');
            if (digit > 9) return false;  // a second point too
            any_digit = true;
            nonzero = nonzero || digit != 0;
            ++decimals;
            if (decimals <= 2) hundredths = 10 * hundredths + digit;
            if (decimals == 3) round_up = digit >= 5;
        }
    }
    if (!any_digit) return false;
    for (; decimals < 2; ++decimals) hundredths *= 10;
    if (round_up) ++hundredths;
    if (hundredths > INT32_LIMIT) return false;
    value.hundredths = static_cast<int32_t>(hundredths);
    value.negative = negative && nonzero;
    value.positive = !negative && nonzero;
    return true;
}

// Up to this many digits a 64-bit magnitude cannot overflow: such a field is checked for size
// once, at its end, instead of at every digit.
constexpr std::size_t SHORT_FIELD = 18;

// The integer of the field c..end; see get_integer. Inline, so that a run of fields is one loop.
template <bool short_field>
inline bool parse_integer(const char* c, const char* const end, int32_t& value) {
    // Numbers are written right-aligned: the blanks in front are the most of a field.
    while (c != end && *c == util::BLANK) ++c;
    if (c == end) {
        value = 0;
        return true;
    }
    const bool negative = *c == '-';
    if (negative || *c == '+') {
        ++c;
        while (c != end && *c == util::BLANK) ++c;
        if (c == end) return false;  // a sign without digits
    }
    // From here on the field holds a digit or is malformed. The digits mostly run to its end.
    int64_t magnitude = 0;
    for (auto digit = static_cast<unsigned char>(*c - '0'); digit <= 9;
         digit = static_cast<unsigned char>(*c - '0')) {
        magnitude = 10 * magnitude + digit;
        if (!short_field && magnitude > INT32_LIMIT + 1) return false;
        if (++c == end) break;
    }
    for (; c != end; ++c) {
        const auto digit = static_cast<unsigned char>(*c - '0');
        if (digit <= 9) {
            magnitude = 10 * magnitude + digit;
            if (!short_field && magnitude > INT32_LIMIT + 1) return false;
        } else if (*c != util::BLANK) {
            return false;
        }
    }
    if (magnitude > INT32_LIMIT + (negative ? 1 : 0)) return false;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

inline bool parse_integer(util::TextView field, int32_t& value) {
    return field.size() <= SHORT_FIELD ? parse_integer<true>(field.begin(), field.end(), value)
                                       : parse_integer<false>(field.begin(), field.end(), value);
}

// A plain field of the given width ending at end; see plain::field. At least eight bytes of the
// line end at end: those in front of a short field are of no account.
template <std::size_t width>
inline bool parse_plain(const char* end, int32_t& value) {
    if constexpr (width > plain::WORD) {
        // The bytes in front of the last eight, blanks: compared in one go.
        constexpr std::size_t in_front = width - plain::WORD;
        static constexpr util::Text<in_front> BLANKS;
        const bool wrong = std::memcmp(end - width, BLANKS.data(), in_front) != 0;
        return (wrong | plain::field_ending_at<plain::WORD>(end, value)) == 0;
    } else {
        return plain::field_ending_at<width>(end, value) == 0;
    }
}

// A run of plain fields from start on; false as soon as one is not plain.
template <std::size_t width>
bool parse_plain_run(const char* start, std::span<int32_t> values) {
    const char* end = start;
    for (int32_t& value : values) {
        end += width;
        if (!parse_plain<width>(end, value)) return false;
    }
    return true;
}

// The widths of the race file's integer fields, known when compiled; false for any other width.
bool parse_plain_run(std::size_t width, const char* start, std::span<int32_t> values) {
    switch (width) {
        case layout::PL_NUMBERS.width:
            return parse_plain_run<layout::PL_NUMBERS.width>(start, values);
        case layout::ENTRY_NUMBERS.width:
            return parse_plain_run<layout::ENTRY_NUMBERS.width>(start, values);
        case layout::PL_DATE_WIDTH:
            return parse_plain_run<layout::PL_DATE_WIDTH>(start, values);
        case layout::HEADER_NUMBERS.width:
            return parse_plain_run<layout::HEADER_NUMBERS.width>(start, values);
        default:
            return false;
    }
}

// The fields first.. of the given width, when they lie within the line and the first ends at least
// eight bytes into it.
bool plain_fields(util::TextView line, int32_t first, int32_t width, std::span<int32_t> values) {
    if (first < 1 || width < 1) return false;
    const auto start = static_cast<std::size_t>(first - 1);
    const auto size = static_cast<std::size_t>(width);
    return start + size >= plain::WORD && start + values.size() * size <= line.size() &&
           parse_plain_run(size, line.data() + start, values);
}

}  // namespace

void put_hundredths(util::TextRef line, int32_t first, int32_t width, int32_t hundredths) {
    util::TextRef field =
        line.sub(static_cast<std::size_t>(first), static_cast<std::size_t>(first + width - 1));
    const int64_t value = hundredths == -1 ? -100 : hundredths;
    int64_t magnitude = value < 0 ? -value : value;
    // Built from the right: two decimals, the point, the whole part, the sign.
    std::array<char, 16> digits{};
    std::size_t n = 0;
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    digits[n++] = '.';
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) digits[n++] = '-';
    if (n > field.size()) {
        field.fill('*');
        return;
    }
    field.fill();
    for (std::size_t i = 0; i < n; ++i) field[field.size() - 1 - i] = digits[i];
}

bool get_integer(util::TextView line, int32_t first, int32_t width, int32_t& value) {
    return plain_fields(line, first, width, std::span(&value, 1)) ||
           parse_integer(line.sub(static_cast<std::size_t>(first),
                                  static_cast<std::size_t>(first + width - 1)),
                         value);
}

bool get_integers(util::TextView line, int32_t first, int32_t width, std::span<int32_t> values) {
    const auto size = static_cast<std::size_t>(width);
    const std::size_t run_end = static_cast<std::size_t>(first) - 1 + values.size() * size;
    if (first < 1 || width < 1 || size > SHORT_FIELD || run_end > line.size()) {
        // Fields cut by the end of the line, or wide ones: each on its own.
        for (int32_t& value : values) {
            if (!get_integer(line, first, width, value)) return false;
            first += width;
        }
        return true;
    }
    if (plain_fields(line, first, width, values)) return true;
    const char* field = line.data() + (first - 1);
    for (int32_t& value : values) {
        if (!parse_integer<true>(field, field + size, value)) return false;
        field += size;
    }
    return true;
}

bool FreeForm::next_item(util::TextView& item) {
    // Locals: the compiler must assume that a character read could change the members.
    const char* c = record_.data() + position_;
    const char* const end = record_.end();
    while (c != end && is_separator(*c)) ++c;
    const char* const start = c;
    while (c != end && !is_separator(*c)) ++c;
    position_ = static_cast<std::size_t>(c - record_.data());
    item = util::TextView(start, static_cast<std::size_t>(c - start));
    return item.size() > 0;
}

bool FreeForm::next_integer(int32_t& value) {
    util::TextView item;
    if (!next_item(item)) return false;
    // No blanks inside an item, so the fixed-field rules read it exactly.
    return get_integer(item, 1, static_cast<int32_t>(item.size()), value);
}

bool FreeForm::next_decimal(Decimal& value) {
    util::TextView item;
    return next_item(item) && parse_decimal(item, value);
}

bool get_decimal(util::TextView line, int32_t first, int32_t width, Decimal& value) {
    const util::TextView field =
        line.sub(static_cast<std::size_t>(first), static_cast<std::size_t>(first + width - 1));
    std::array<char, 32> packed{};
    std::size_t n = 0;
    for (char c : field) {
        if (c == util::BLANK) continue;
        if (n == packed.size()) return false;
        packed[n++] = c;
    }
    if (n == 0) {
        value = Decimal{};
        return true;
    }
    return parse_decimal(util::TextView(packed.data(), n), value);
}

}  // namespace dorb::card::record
