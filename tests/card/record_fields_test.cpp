#include "card/record_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "card/plain_integers.h"
#include "util/text_utils.h"

namespace dorb::card::record {
namespace {

struct FieldCase {
    std::string field;
    bool read;
    int32_t value;  // when read
};

// The rules of a fixed-column integer, for a short field and for one wide enough to overflow.
TEST(RecordFields, IntegerFieldRules) {
    const FieldCase cases[] = {
        {"      ", true, 0},
        {"       ", true, 0},
        {"-0", true, 0},
        {"000000", true, 0},
        {"99999999", true, 99999999},
        {"-9999999", true, -9999999},
        {" -12345", true, -12345},
        {"     -", false, 0},
        {"   9-", false, 0},
        {" 1234 5", true, 12345},
        {"  1830", true, 1830},
        {"    -1", true, -1},
        {"  +  7", true, 7},
        {" 1 2 3", true, 123},
        {"12    ", true, 12},
        {"   -0 ", true, 0},
        {"     +", false, 0},
        {"  -   ", false, 0},
        {"  12-3", false, 0},
        {"  1x  ", false, 0},
        {" --1  ", false, 0},
        {"\t   12", false, 0},
        {"  12:4", false, 0},
        {"  1!34", false, 0},
        {"  1\xb1"
         "34",
         false, 0},
        {"     34100", true, 34100},
        {" 999999999", true, 999999999},
        {"x  99999999", false, 0},
        {"    12345678", true, 12345678},
        {"  1234 56789", true, 123456789},
        {" 2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {" 2147483648", false, 0},
        {"-2147483649", false, 0},
        {"000000000000000000002147483647", true, 2147483647},
        {"99999999999999999999999999999999", false, 0},
    };
    for (const FieldCase& c : cases) {
        int32_t value = 99;
        const auto width = static_cast<int32_t>(c.field.size());
        EXPECT_EQ(get_integer(util::TextView(c.field), 1, width, value), c.read)
            << '"' << c.field << '"';
        if (c.read) {
            EXPECT_EQ(value, c.value) << '"' << c.field << '"';
        }
        // The same field inside a run of fields reads alike.
        const std::string run = "   4" + c.field + "5" + std::string(c.field.size() - 1, ' ');
        std::array<int32_t, 3> values{};
        EXPECT_EQ(get_integers(util::TextView(run), 1, 4, std::span(values).first(1)) &&
                      get_integers(util::TextView(run), 5, width, std::span(values).subspan(1)),
                  c.read)
            << '"' << c.field << '"';
        if (c.read) {
            EXPECT_EQ(values, (std::array<int32_t, 3>{4, c.value, 5})) << c.field;
        }
    }
}

// A field read a word at a time is either plain, and then reads as the exact rules read it, or
// left to those rules; blanks then digits up to the end, or blanks then -1, is always plain.
constexpr const char* PLAIN_OR_NOT[] = {"     7",
                                        "    -1",
                                        "  12  ",
                                        " 1 2 3",
                                        "      ",
                                        "  1:34",
                                        "  1/34",
                                        "123456",
                                        "\xb1"
                                        "12345",
                                        "  +  7",
                                        "00   1",
                                        "  9999",
                                        "   -12",
                                        "-12345",
                                        "     -",
                                        "-    1",
                                        "  --12",
                                        "  -1 2",
                                        "12  -1"};

TEST(RecordFields, PlainFieldsReadAsTheExactRulesReadThem) {
    for (const char* text : PLAIN_OR_NOT) {
        // Whatever lies in front of the field (the end of the one before) is of no account.
        for (const char* before : {"  ", "99", "\xff\xff", "--"}) {
            const std::string line = std::string(before) + text;
            int32_t plain_value = -99;
            const bool plain =
                plain::field_ending_at<6>(line.data() + line.size(), plain_value) == 0;
            int32_t exact = 0;
            const bool read = get_integer(util::TextView(text), 1, 6, exact);
            const std::string_view digits = std::string_view(text).substr(
                std::string_view(text).find_first_not_of(' ') == std::string_view::npos
                    ? 6
                    : std::string_view(text).find_first_not_of(' '));
            EXPECT_EQ(plain, digits.find_first_not_of("0123456789") == std::string_view::npos ||
                                 digits == "-1")
                << '"' << line << '"';
            if (plain) {
                EXPECT_TRUE(read);
                EXPECT_EQ(plain_value, exact) << '"' << line << '"';
            }
        }
    }
}

// A run of fields read in one go is plain when each of them is, and gives each one's value.
TEST(RecordFields, RunsOfPlainFieldsReadAsEachFieldAlone) {
    for (const char* first : PLAIN_OR_NOT) {
        for (const char* second : PLAIN_OR_NOT) {
            const std::string line = std::string("--") + first + second + "    -1";
            int32_t alone[3] = {};
            bool all_plain = true;
            for (std::size_t n = 0; n < 3; ++n)
                all_plain =
                    plain::field_ending_at<6>(line.data() + 2 + 6 * (n + 1), alone[n]) == 0 &&
                    all_plain;
            int32_t values[3] = {};
            const bool plain = plain::fields<6>(line.data() + 2, std::span(values)) == 0;
            EXPECT_EQ(plain, all_plain) << '"' << line << '"';
            if (plain) {
                EXPECT_EQ(std::vector<int32_t>(values, values + 3),
                          std::vector<int32_t>(alone, alone + 3))
                    << '"' << line << '"';
            }
        }
    }
}

#if defined(DORB_WIDE_VECTORS)
// The reading four fields at a time, called from code not compiled for its vectors.
template <std::size_t width, std::size_t count>
[[gnu::target("avx2")]] uint64_t wide_fields(const char* start, std::span<int32_t, count> values) {
    return plain::wide_fields<width>(start, values);
}

// Runs of the reader's widths and lengths, read four at a time, are plain exactly when they are
// two at a time, and give the same values: each field of the table at each place of the run,
// between plain fields, values not known and blanks.
template <std::size_t width, std::size_t count>
void expect_wide_reads_as_narrow() {
    constexpr const char* AROUND[] = {"     7", "    -1", "      ", "123456", "  9999"};
    for (std::size_t place = 0; place < count; ++place) {
        for (const char* text : PLAIN_OR_NOT) {
            // Whatever lies in front of the run is of no account.
            std::string line(16, '\xff');
            for (std::size_t n = 0; n < count; ++n)
                line += std::string(width - 6, n % 2 == 0 ? ' ' : '0') +
                        (n == place ? text : AROUND[(n + place) % std::size(AROUND)]);
            const char* const start = line.data() + 16;
            std::array<int32_t, count> narrow{};
            std::array<int32_t, count> wide{};
            const bool narrow_plain = plain::fields<width>(start, std::span(narrow)) == 0;
            EXPECT_EQ(wide_fields<width>(start, std::span(wide)) == 0, narrow_plain)
                << '"' << line << '"';
            if (narrow_plain) {
                EXPECT_EQ(wide, narrow) << '"' << line << '"';
            }
        }
    }
}

[[gnu::target("avx2")]] uint64_t word_and_three_decimals(const std::string& line,
                                                         int32_t (&values)[4],
                                                         uint32_t& not_given) {
    return plain::word_and_three_decimals(line.data(), values, not_given);
}

// Fixed-point fields of a word, plain and not.
const std::string AMOUNTS[] = {"    5.40", "   -1.00", "    0.00", "     .05", "99999.99",
                               "   -0.50", "    5.4 ", "    5,40", "  5  .40", "        ",
                               "   5.400", "     .-1", "    1-00", std::string(8, '\0')};

// An entry result read at once reads as its integer and each amount read alone: the amounts of
// the table at each place, after integers plain and not; -1.00 told apart from the rest.
TEST(RecordFields, AnEntryResultAtOnceReadsAsEachNumberAlone) {
    if (!plain::WIDE) GTEST_SKIP() << "no AVX2 here";
    const auto& amounts = AMOUNTS;
    const std::string integers[] = {"       1", "      -1", "      12",           "    1 2 ",
                                    "12345678", "       +", std::string(8, '\0'), "   -1.00"};
    for (const std::string& integer : integers) {
        for (std::size_t place = 0; place < 3; ++place) {
            for (const std::string& amount : amounts) {
                std::string line = integer;
                for (std::size_t n = 0; n < 3; ++n)
                    line += n == place ? amount : amounts[(n + place) % 3];
                int32_t alone[4] = {};
                uint64_t wrong = plain::field<plain::WORD>(plain::word_at(line.data()), alone[0]);
                uint32_t unknown = 0;
                for (std::size_t n = 0; n < 3; ++n) {
                    const uint64_t word = plain::word_at(line.data() + 8 * (n + 1));
                    if (word == plain::word_of("   -1.00"))
                        unknown |= 1u << n;
                    else
                        wrong |= plain::two_decimals(word, alone[n + 1]);
                }
                int32_t values[4] = {};
                uint32_t not_given = 99;
                const bool plain = word_and_three_decimals(line, values, not_given) == 0;
                EXPECT_EQ(plain, wrong == 0) << '"' << line << '"';
                EXPECT_EQ(not_given, unknown) << '"' << line << '"';
                if (plain) {
                    for (std::size_t n = 0; n < 4; ++n) {
                        if (n == 0 || (unknown >> (n - 1) & 1) == 0) {
                            EXPECT_EQ(values[n], alone[n]) << '"' << line << '"' << n;
                        }
                    }
                }
            }
        }
    }
}

template <std::size_t width, std::size_t fourth_width>
[[gnu::target("avx2")]] uint64_t three_fields_and_one(const char* end, uint64_t fourth,
                                                      int32_t (&values)[4]) {
    __m128i read;
    const uint64_t wrong = plain::three_fields_and_one<width, fourth_width>(
        plain::digit_vectors(), end, fourth, read);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values), read);
    return wrong;
}

// The end of a run and a field of another width (an entry's post, a paceline's date) read at
// once read as each field alone: the fields of the table at each place of the run, and after
// it fourth fields plain and not, values not known and blanks among them.
template <std::size_t width, std::size_t fourth_width>
void expect_three_and_one_as_each_alone(std::initializer_list<std::string_view> fourths) {
    constexpr const char* AROUND[] = {"     7", "    -1", "      ", "123456", "  9999"};
    for (const std::string_view fourth : fourths) {
        ASSERT_EQ(fourth.size(), fourth_width);
        for (std::size_t place = 0; place < 3; ++place) {
            for (const char* text : PLAIN_OR_NOT) {
                std::string line(16, '\xff');
                for (std::size_t n = 0; n < 3; ++n)
                    line += std::string(width - 6, n % 2 == 0 ? ' ' : '0') +
                            (n == place ? text : AROUND[(n + place) % std::size(AROUND)]);
                // The fourth in the highest bytes of its word, whatever lies below it.
                std::string fourth_word = std::string(plain::WORD - fourth_width, '9');
                fourth_word += fourth;
                int32_t alone[4] = {};
                uint64_t wrong = 0;
                for (std::size_t n = 0; n < 3; ++n)
                    wrong |= plain::field_ending_at<width>(line.data() + 16 + (n + 1) * width,
                                                           alone[n]);
                wrong |= plain::field<fourth_width>(plain::word_at(fourth_word.data()), alone[3]);
                int32_t values[4] = {};
                const bool plain = three_fields_and_one<width, fourth_width>(
                                       line.data() + line.size(),
                                       plain::word_at(fourth_word.data()), values) == 0;
                EXPECT_EQ(plain, wrong == 0) << '"' << line << "\" \"" << fourth << '"';
                if (plain) {
                    EXPECT_EQ(std::vector<int32_t>(values, values + 4),
                              std::vector<int32_t>(alone, alone + 4))
                        << '"' << line << "\" \"" << fourth << '"';
                }
            }
        }
    }
}

TEST(RecordFields, ARunsEndAndAnotherFieldAtOnceReadAsEachAlone) {
    if (!plain::WIDE) GTEST_SKIP() << "no AVX2 here";
    expect_three_and_one_as_each_alone<7, 3>(
        {"  1", " 20", "999", " -1", "   ", " 1 ", "-12", "  +", "1  ", " x1",
         std::string_view("\0\0\0", 3), "\n 1"});
    expect_three_and_one_as_each_alone<6, 8>({"   34100", "      -1", "        ", "20270102",
                                              "  3410 0", "     -12", "   +3410", "\t   3410"});
}

[[gnu::target("avx2")]] uint64_t two_words_of_decimals(const std::string& first,
                                                       const std::string& second,
                                                       int32_t (&values)[2],
                                                       uint32_t& not_given) {
    const __m128i pair = _mm_set_epi64x(static_cast<int64_t>(plain::word_at(second.data())),
                                        static_cast<int64_t>(plain::word_at(first.data())));
    __m128i read;
    __m128i unknown;
    const uint64_t wrong = plain::words_of_decimals<0b1111>(
        plain::digit_vectors(), plain::decimal_vectors(), _mm256_broadcastsi128_si256(pair), read,
        unknown);
    values[0] = _mm_cvtsi128_si32(read);
    values[1] = _mm_extract_epi32(read, 1);
    not_given = static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(unknown))) & 3;
    return wrong;
}

// Two amounts read at once (an entry's morning line and final odds) read as each alone: every
// pair of the table.
TEST(RecordFields, TwoAmountsAtOnceReadAsEachAlone) {
    if (!plain::WIDE) GTEST_SKIP() << "no AVX2 here";
    for (const std::string& first : AMOUNTS) {
        for (const std::string& second : AMOUNTS) {
            int32_t alone[2] = {};
            uint64_t wrong = 0;
            uint32_t unknown = 0;
            for (std::size_t n = 0; n < 2; ++n) {
                const uint64_t word = plain::word_at((n == 0 ? first : second).data());
                if (word == plain::word_of("   -1.00"))
                    unknown |= 1u << n;
                else
                    wrong |= plain::two_decimals(word, alone[n]);
            }
            int32_t values[2] = {};
            uint32_t not_given = 99;
            const bool plain = two_words_of_decimals(first, second, values, not_given) == 0;
            EXPECT_EQ(plain, wrong == 0) << '"' << first << "\" \"" << second << '"';
            EXPECT_EQ(not_given, unknown) << '"' << first << "\" \"" << second << '"';
            if (plain) {
                for (std::size_t n = 0; n < 2; ++n) {
                    if ((unknown >> n & 1) == 0) {
                        EXPECT_EQ(values[n], alone[n]) << '"' << first << "\" \"" << second << '"';
                    }
                }
            }
        }
    }
}

TEST(RecordFields, FourFieldsAtATimeReadAsTwoAtATime) {
    if (!plain::WIDE) GTEST_SKIP() << "no AVX2 here";
    expect_wide_reads_as_narrow<6, 11>();  // a paceline's
    expect_wide_reads_as_narrow<7, 15>();  // an entry's
    expect_wide_reads_as_narrow<6, 4>();
    expect_wide_reads_as_narrow<7, 6>();
}
#endif

// Each width's limits on either side, from one digit to all ten, and the extremes.
std::vector<int32_t> values_at_every_limit() {
    std::vector<int32_t> values = {0, 7, -7, 1830, -12345, 34100, 999999999, 2147483647,
                                   -2147483647 - 1, -2147483647};
    for (int64_t power = 1; power <= 10'000'000'000; power *= 10)
        for (const int64_t v : {power - 1, power, -(power - 1), -power, power + 1, -(power + 1)})
            if (v >= INT32_MIN && v <= INT32_MAX) values.push_back(static_cast<int32_t>(v));
    return values;
}

template <int32_t width>
void expect_as_cvtint_writes(const std::vector<int32_t>& values) {
    for (const int32_t value : values) {
        // The field between two marks, which must stay as they are.
        std::string general(width + 2, ' ');
        std::string mine = general;
        general.front() = general.back() = mine.front() = mine.back() = '|';
        util::CVTINT(util::TextRef(general.data() + 1, width), 0, width, value);
        put_integer_on_blanks<width>(mine.data() + 1 + width, value);
        EXPECT_EQ(mine, general) << "width " << width << ", value " << value;
    }
}

// The writer of fields of known width writes what the general one writes, for every width the
// race file has and each side of it.
TEST(RecordFields, IntegersOfKnownWidthAsTheGeneralWriterWritesThem) {
    const std::vector<int32_t> values = values_at_every_limit();
    [&]<int32_t... width>(std::integer_sequence<int32_t, width...>) {
        (expect_as_cvtint_writes<width + 1>(values), ...);
    }
    (std::make_integer_sequence<int32_t, 13>());

    struct Written {
        int32_t value;
        std::string_view text;
    };
    const Written in_three[] = {{-1, " -1"}, {0, "  0"}, {999, "999"}, {1000, "***"},
                                {-99, "-99"}, {-100, "***"}, {-2147483647 - 1, "***"}};
    for (const Written& w : in_three) {
        std::string field(3, ' ');
        put_integer_on_blanks<3>(field.data() + 3, w.value);
        EXPECT_EQ(field, w.text) << w.value;
    }
    std::string widest(12, ' ');
    put_integer_on_blanks<12>(widest.data() + 12, -2147483647 - 1);
    EXPECT_EQ(widest, " -2147483648");
    std::string ten(10, ' ');
    put_integer_on_blanks<10>(ten.data() + 10, -2147483647 - 1);
    EXPECT_EQ(ten, "**********");
}

// Two decimals read a word at a time: plain only for blanks, digits, the point and two digits.
TEST(RecordFields, PlainTwoDecimals) {
    const FieldCase cases[] = {
        {"    5.40", true, 540}, {"99999.99", true, 9999999}, {"     .05", true, 5},
        {"    0.00", true, 0},   {"   -1.00", false, 0},      {"     . 5", false, 0},
        {"    5.4 ", false, 0},  {"   5.400", false, 0},      {"    5,40", false, 0},
        {"  5  .40", false, 0},  {"        ", false, 0},      {"    5.4x", false, 0},
    };
    for (const FieldCase& c : cases) {
        int32_t hundredths = -99;
        EXPECT_EQ(plain::two_decimals(plain::word_at(c.field.data()), hundredths) == 0, c.read)
            << '"' << c.field << '"';
        if (c.read) {
            EXPECT_EQ(hundredths, c.value) << '"' << c.field << '"';
        }
    }
}

// Free-form decimals, rounded to hundredths: halves away from zero, the sign kept apart.
TEST(RecordFields, DecimalRules) {
    struct Case {
        const char* item;
        bool read;
        int32_t hundredths;
        bool negative;
        bool positive;
    };
    const Case cases[] = {
        {"5.40", true, 540, false, true},
        {"-1.00", true, 100, true, false},
        {"-0.00", true, 0, false, false},
        {"+.5", true, 50, false, true},
        {"12.", true, 1200, false, true},
        {"1.005", true, 101, false, true},
        {"0.995", true, 100, false, true},
        {"0.0049", true, 0, false, true},
        {"21474836.47", true, 2147483647, false, true},
        {"21474836.48", false, 0, false, false},
        {"2147483648", false, 0, false, false},
        {"1.2.3", false, 0, false, false},
        {".", false, 0, false, false},
        {"-", false, 0, false, false},
        {"1e2", false, 0, false, false},
        {"--1", false, 0, false, false},
        {"1-", false, 0, false, false},
    };
    for (const Case& c : cases) {
        Decimal value;
        FreeForm numbers(c.item);
        EXPECT_EQ(numbers.next_decimal(value), c.read) << c.item;
        if (c.read) {
            EXPECT_EQ(value.hundredths, c.hundredths) << c.item;
            EXPECT_EQ(value.negative, c.negative) << c.item;
            EXPECT_EQ(value.positive, c.positive) << c.item;
        }
    }
}

// Fields past the end of a short line read as the blanks a padded record would hold there.
TEST(RecordFields, FieldsCutByTheLineEnd) {
    std::array<int32_t, 4> values{};
    EXPECT_TRUE(get_integers("  12   3 1", 1, 4, values));
    EXPECT_EQ(values, (std::array<int32_t, 4>{12, 3, 1, 0}));
    EXPECT_FALSE(get_integers("  12   3  x", 1, 4, values));
}

}  // namespace
}  // namespace dorb::card::record
