#include "card/record_fields.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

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
    std::size_t i = 0;
    bool negative = false;
    if (item.size() > 0 && (item[0] == '+' || item[0] == '-')) {
        negative = item[0] == '-';
        i = 1;
    }
    int64_t hundredths = 0;
    int32_t decimals = -1;  // digits seen after the point; -1 before it
    bool round_up = false;
    bool any_digit = false;
    bool nonzero = false;
    for (; i < item.size(); ++i) {
        const char c = item[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!util::is_digit(c)) return false;
        any_digit = true;
        nonzero = nonzero || c != '0';
        if (decimals < 0) {
            hundredths = 10 * hundredths + (c - '0');
            if (hundredths > INT32_LIMIT) return false;
        } else {
            ++decimals;
            if (decimals <= 2) hundredths = 10 * hundredths + (c - '0');
            if (decimals == 3) round_up = c >= '5';
        }
    }
    if (!any_digit) return false;
    for (int32_t d = decimals < 0 ? 0 : decimals; d < 2; ++d) hundredths *= 10;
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

// The same byte in each of the eight bytes of a word.
constexpr uint64_t each_byte(uint8_t byte) {
    return 0x0101010101010101ULL * byte;
}

constexpr std::size_t WORD = sizeof(uint64_t);

// A plain field (blanks, then digits up to its end, the common field) of the given width ending at
// end, read eight bytes at a time; false for any other field (a sign, a blank after a digit,
// anything but blanks and digits), which the exact rules then read. At least eight bytes of the
// line end at end: those in front of a short field count as blanks. At most eight digits are
// read, so the value always fits.
template <std::size_t width>
inline bool parse_plain(const char* end, int32_t& value) {
    if constexpr (width > WORD) {
        for (const char* c = end - width; c != end - WORD; ++c)
            if (*c != util::BLANK) return false;
    }
    constexpr uint64_t field_bytes =
        width >= WORD ? ~uint64_t{0} : ~uint64_t{0} << (8 * (WORD - width));
    uint64_t word = 0;
    std::memcpy(&word, end - WORD, WORD);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    // The first character in the lowest byte. The bits below the first one that is not a blank
    // cover the blanks in front; from that byte on there must be digits.
    const uint64_t not_blank = (word ^ each_byte(util::BLANK)) & field_bytes;
    const uint64_t in_front = (not_blank & (0 - not_blank)) - 1;  // all bits when all are blank
    const uint64_t high_halves =
        (each_byte(util::BLANK) | (each_byte(0x10) & ~in_front)) & field_bytes;
    const uint64_t low_halves = word & each_byte(0x0F) & field_bytes;
    // Each high half 2 for a blank and 3 for a digit; low halves 0 for a blank, up to 9 for a
    // digit.
    const uint64_t wrong = ((word & each_byte(0xF0) & field_bytes) ^ high_halves) |
                           (low_halves & in_front) |
                           ((low_halves + each_byte(6)) & each_byte(0x10));
    if (wrong != 0) return false;
    // Pairs of digits, then fours, then the eight, one multiplication each.
    uint64_t number = low_halves;
    number = ((number * (10 * 0x100 + 1)) >> 8) & 0x00FF00FF00FF00FFULL;
    number = ((number * (100 * 0x10000 + 1)) >> 16) & 0x0000FFFF0000FFFFULL;
    number = (number * ((10000ULL << 32) + 1)) >> 32;
    value = static_cast<int32_t>(number);
    return true;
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
        case layout::PL_NUMBER_WIDTH:
            return parse_plain_run<layout::PL_NUMBER_WIDTH>(start, values);
        case layout::ENTRY_NUMBER_WIDTH:
            return parse_plain_run<layout::ENTRY_NUMBER_WIDTH>(start, values);
        case layout::PL_DATE_WIDTH:
            return parse_plain_run<layout::PL_DATE_WIDTH>(start, values);
        case layout::HEADER_NUMBER_WIDTH:
            return parse_plain_run<layout::HEADER_NUMBER_WIDTH>(start, values);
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
    return start + size >= WORD && start + values.size() * size <= line.size() &&
           parse_plain_run(size, line.data() + start, values);
}

}  // namespace

void put_integer(util::TextRef line, int32_t first, int32_t width, int32_t value) {
    util::TextRef field =
        line.sub(static_cast<std::size_t>(first), static_cast<std::size_t>(first + width - 1));
    util::CVTINT(field, 0, static_cast<int32_t>(field.size()), value);
}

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
    while (position_ < record_.size() && is_separator(record_[position_])) ++position_;
    const std::size_t start = position_;
    while (position_ < record_.size() && !is_separator(record_[position_])) ++position_;
    item = util::TextView(record_.data() + start, position_ - start);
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
