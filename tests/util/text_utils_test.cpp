#include "util/text_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "util/message_text.h"

namespace dorb::util {
namespace {

using namespace std::string_view_literals;

TEST(TextUtils, ControlCharactersAreBlankedOrEscaped) {
    struct Case {
        std::string_view text;
        std::string_view blanked;
        std::string_view escaped;
        std::string_view ascii;
    };
    // The sv suffix keeps the length of the literal, so the zero byte inside the last text does
    // not end it. Bytes from 0x80 up, such as \xC4, are not control characters; only
    // printable_ascii replaces them.
    constexpr Case cases[] = {
        {"Plain \xC4 name"sv, "Plain \xC4 name"sv, "Plain \xC4 name"sv, "Plain ? name"sv},
        {"\x1b[2J\x07"sv, " [2J "sv, "\\x1b[2J\\x07"sv, "?[2J?"sv},
        {"a\0b\x7f\x1f\x20"sv, "a b   "sv, "a\\x00b\\x7f\\x1f "sv, "a?b?? "sv},
    };
    for (const Case& c : cases) {
        std::string text(c.text);
        blank_control_characters(TextRef(text.data(), text.size()));
        EXPECT_EQ(text, c.blanked);
        char buffer[64];
        EXPECT_EQ(escape_control_characters(c.text, buffer).view(), c.escaped);
        EXPECT_EQ(escaped_for_message(c.text), c.escaped);
        EXPECT_EQ(printable_ascii(c.text), c.ascii);
    }
    // An escape that does not fit whole is left out.
    char small[5];
    // "ab" leaves 3 of the 5 characters, but \x1b takes 4 when escaped.
    EXPECT_EQ(escape_control_characters("ab\x1b", small).view(), "ab");
}

// Every control character is found wherever it sits, in texts of every length the checks take
// at once (a word, two, sixteen bytes, runs of them and the overlapping rest), and nothing else is.
TEST(TextUtils, EveryControlCharacterOfALongerTextIsBlanked) {
    const std::string plain = "Sir \x80\xff\x7e\x20 Barton!! \x9f\x20\x21\xe0 de la Rosa Jr~ III";
    for (const std::size_t length :
         {1u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 18u, 24u, 31u, 32u, 33u, 40u}) {
        std::string untouched = plain.substr(0, length);
        blank_control_characters(TextRef(untouched.data(), untouched.size()));
        EXPECT_EQ(untouched, plain.substr(0, length)) << length;
        for (const char control : {'\0', '\x01', '\x1f', '\x7f'}) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text = plain.substr(0, length);
                text[at] = control;
                std::string blanked = plain.substr(0, length);
                blanked[at] = ' ';
                blank_control_characters(TextRef(text.data(), text.size()));
                EXPECT_EQ(text, blanked) << length << " " << at;
            }
        }
    }
}

// A text taken from outside is what assigning it and then blanking its control characters
// gives: of the field's length (at once) or shorter or longer (padded or cut), with and without
// a control character at either end or inside.
TEST(TextUtils, AssignedTextsAreBlankedAsAssignedThenBlanked) {
    const std::string plain = "Jose Valdivia Jr. \xa0\xfe~ de la Garza III";
    for (const std::size_t field : {3u, 15u, 16u, 18u, 24u, 32u, 33u}) {
        for (const std::size_t taken : {field - 1, field, field + 1}) {
            for (const std::size_t at : {std::size_t{0}, taken / 2, taken - 1, taken}) {
                std::string text_read = plain.substr(0, taken);
                if (at < taken) text_read[at] = '\x1b';
                const TextView source(text_read.data(), text_read.size());
                std::string expected(field, '?');
                TextRef(expected.data(), field).assign(source);
                blank_control_characters(TextRef(expected.data(), field));
                std::string text(field, '?');
                assign_blanking_control_characters(TextRef(text.data(), field), source);
                EXPECT_EQ(text, expected) << field << " " << taken << " " << at;
            }
        }
    }
}

// A record's texts taken at once are what each taken on its own gives; texts that cannot be so
// taken (a control character in any of them, a cut text, a field shorter than sixteen bytes or
// longer than thirty-two) are left untouched for that.
TEST(TextUtils, PlainTextsAreAssignedAsEachOnItsOwn) {
    const std::string plain = "Jose Valdivia Jr. \xa0\xfe~ de la Garza III \x80\xff";
    struct Case {
        std::array<std::size_t, 3> fields;
        std::size_t cut;  // the text cut one byte short (3: none)
        std::size_t in;   // the text holding the control character (3: none)
        std::size_t at;
        char control;
        bool at_once;
    };
    const Case cases[] = {
        {{18, 24, 24}, 3, 3, 0, 0, true},       {{16, 32, 17}, 3, 3, 0, 0, true},
        {{18, 24, 24}, 3, 0, 0, '\x1b', false}, {{18, 24, 24}, 3, 0, 17, '\x7f', false},
        {{18, 24, 24}, 3, 1, 8, '\n', false},   {{18, 24, 24}, 3, 2, 23, '\x1f', false},
        {{18, 24, 24}, 3, 2, 16, '\0', false},  {{18, 24, 24}, 3, 1, 0, '\r', false},
        {{18, 24, 24}, 1, 3, 0, 0, false},      {{15, 24, 24}, 3, 3, 0, 0, false},
        {{18, 24, 33}, 3, 3, 0, 0, false},      {{18, 24, 33}, 3, 2, 32, '\x7f', false},
    };
    for (const Case& c : cases) {
        std::array<std::string, 3> read;
        std::array<std::string, 3> each;
        std::array<std::string, 3> at_once;
        std::array<TextView, 3> sources;
        std::array<TextRef, 3> texts{TextRef(nullptr, 0), TextRef(nullptr, 0), TextRef(nullptr, 0)};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t field = c.fields[i];
            read[i] = plain.substr(i, field - (i == c.cut ? 1 : 0));
            if (i == c.in) read[i][c.at] = c.control;
            sources[i] = TextView(read[i].data(), read[i].size());
            each[i] = std::string(field, '?');
            assign_blanking_control_characters(TextRef(each[i].data(), field), sources[i]);
            at_once[i] = std::string(field, '?');
            texts[i] = TextRef(at_once[i].data(), field);
        }
        const bool taken = assign_plain_texts<3>(texts, sources);
        EXPECT_EQ(taken, c.at_once) << c.in << " " << c.at;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(at_once[i], taken ? each[i] : std::string(c.fields[i], '?'))
                << c.in << " " << c.at << " " << i;
    }
}

TEST(TextUtils, StrlenCountsEverythingButBlanks) {
    EXPECT_EQ(STRLEN("     "), 0);
    EXPECT_EQ(STRLEN(""), 0);
    // A zero byte is not a blank, so it counts.
    EXPECT_EQ(STRLEN("\0    "sv), 1);
    EXPECT_EQ(STRLEN("ab c  "), 4);
    // Blanks are passed over eight at a time: every length, any last character, blanks inside.
    for (std::size_t kept = 1; kept <= 20; ++kept) {
        // Apart from 'x', each of these differs from a blank (0x20) in a single bit, which a
        // comparison of several bytes at once could miss.
        for (const char last : {'x', '\0', '\xA0', '\x60', '\x21'}) {
            std::string text(kept, 'a');
            text[kept / 2] = ' ';
            // Set after the inner blank, because for lengths 1 and 2 both fall on the same
            // character and the last one must win.
            text[kept - 1] = last;
            text.resize(24, ' ');
            EXPECT_EQ(STRLEN(std::string_view(text)), static_cast<int32_t>(kept))
                << kept << " " << int{last};
        }
    }
}

TEST(TextUtils, StrcatAppendsAfterThePrefixInPlace) {
    Text<10> label = "Clm";
    // The third argument comes first in the result, without its trailing blanks, and the second
    // follows it. Here the source is also the destination, so it must be measured before it is
    // overwritten.
    STRCAT(label, " - ", label);
    EXPECT_EQ(label.view(), "Clm -     ");

    Text<5> shorter;
    STRCAT(shorter, " - x", "Clm   ");
    EXPECT_EQ(shorter.view(), "Clm -");

    Text<3> tiny = "xyz";
    STRCAT(tiny, "!", "abcdef");
    EXPECT_EQ(tiny.view(), "abc");
}

TEST(TextUtils, UpcaseChangesOnlyLettersAmongTheFirstCount) {
    Text<6> text = "ab1def";
    UPCASE(4, text);
    EXPECT_EQ(text.view(), "AB1Def");
    UPCASE(100, text);
    EXPECT_EQ(text.view(), "AB1DEF");
    // A negative count is taken as none.
    UPCASE(-1, text);
    EXPECT_EQ(text.view(), "AB1DEF");
}

TEST(TextUtils, Alpha) {
    struct Case {
        // An empty range, such as 2 to 1, holds no character that is not a letter and gives true.
        // A range reaching outside the text, at 5 or at 0, gives false.
        int32_t last, first;
        const char* text;
        bool letters;
    } cases[] = {
        {3, 1, "aBc", true}, {3, 1, "a1c", false}, {2, 2, "a c", false},
        {1, 2, "123", true}, {5, 1, "abc", false}, {1, 0, "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ALPHA(c.last, c.first, c.text), c.letters) << c.text << " " << c.first;
}

TEST(TextUtils, CapnameCapitalisesWordsAndLowersNothing) {
    struct Case {
        // A hyphen or a full stop starts a new word, but an apostrophe does not: "o'brien's"
        // becomes "O'brien's".
        const char* in;
        const char* out;
    } cases[] = {
        {"NK", "NK"},           {"nk", "Nk"},   {"o'brien's bay ", "O'brien's Bay "},
        {"a-b c.d", "A-B C.D"}, {"   ", "   "},
    };
    for (const Case& c : cases) {
        Text<14> text = c.in;
        CAPNAME(text);
        EXPECT_EQ(text, Text<14>(c.out)) << c.in;
    }
}

TEST(TextUtils, CvtintRightAlignsOrFillsWithAsterisks) {
    struct Case {
        // The minimum counts digits without the sign: -5 with minimum 3 gives "-005". A number
        // that does not fit turns the whole width into asterisks, and a width of 0 writes nothing.
        int32_t value, minimum, width;
        const char* out;  // the 6-character text, first filled with '.'
    } cases[] = {
        {25, 0, 4, "  25.."},      {7, 2, 2, "07...."},  {123, 0, 2, "**...."},
        {-10, 0, 2, "**...."},     {0, 0, 3, "  0..."},  {-5, 0, 2, "-5...."},
        {-5, 0, 1, "*....."},      {-5, 3, 4, "-005.."}, {42, 0, 0, "......"},
        {1234567, 0, 9, "******"},  // a width beyond the text is narrowed to it
        {123, 0, 9, "   123"},
    };
    for (const Case& c : cases) {
        Text<6> text;
        // The dots show which characters the call wrote; those past the width must keep them.
        text.ref().fill('.');
        CVTINT(text, c.minimum, c.width, c.value);
        EXPECT_EQ(text.view(), c.out) << c.value << " width " << c.width;
    }
    Text<11> widest;
    // The lowest value needs all 11 characters, and its positive counterpart does not fit an
    // int32_t.
    CVTINT(widest, 1, 11, INT32_MIN);
    EXPECT_EQ(widest.view(), "-2147483648");
}

TEST(TextUtils, Ascdec) {
    struct Case {
        const char* text;
        // The error is 0 for a number, 1 for malformed text and -1 for nothing but blanks. The
        // fraction carries the sign, so "-2.25" gives -2 and -0.25.
        int32_t value, error;
        float fraction;
    } cases[] = {
        {" -12 ", -12, 0, 0.0f}, {"3+", 0, 1, 0.0f},  {"    ", 0, -1, 0.0f},    {" - ", 0, 1, 0.0f},
        {"2.5", 2, 0, 0.5f},     {"1 2", 0, 1, 0.0f}, {"-2.25", -2, 0, -0.25f}, {"+7", 7, 0, 0.0f},
        {"2.x", 0, 1, 0.0f},     {".5", 0, 0, 0.5f},  {"12a", 0, 1, 0.0f},      {"4.", 4, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Starts from values that no case expects, so an output the call leaves unset is noticed.
        int32_t error = 99;
        float fraction = 99.0f;
        const TextView text(c.text);
        const int32_t value = ASCDEC(error, fraction, static_cast<int32_t>(text.size()), 1, text);
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(error, c.error) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(fraction, c.fraction) << '"' << c.text << '"';
    }
}

TEST(TextUtils, AscdecReadsOnlyTheGivenPositions) {
    int32_t error = 0;
    float fraction = 0.0f;
    // Reads positions 3 to 4, the "12".
    EXPECT_EQ(ASCDEC(error, fraction, 4, 3, "ab12cd"), 12);
    EXPECT_EQ(error, 0);
    // Positions past the end of the text are blanks.
    EXPECT_EQ(ASCDEC(error, fraction, 40, 5, "ab1234"), 34);
    EXPECT_EQ(error, 0);
    // The last position lies before the first, so nothing is read and the result is that of a
    // blank text.
    EXPECT_EQ(ASCDEC(error, fraction, 2, 3, "ab12"), 0);
    EXPECT_EQ(error, -1);
}

}  // namespace
}  // namespace dorb::util
