// Code page 437 and its UTF-8 form: every character both ways, and texts translated whole.

#include "util/code_page.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace dorb::util {
namespace {

std::string utf8(unsigned char character) {
    char out[UTF8_MAX_PER_CHARACTER];
    return std::string(out, cp437_to_utf8(character, out));
}

TEST(CodePage, TranslatesTheUpperHalfOnly) {
    const struct {
        unsigned char character;
        const char* expected;
    } cases[] = {
        {0xC4, "\u2500"}, {0xB3, "\u2502"}, {0xDA, "\u250C"}, {0xBF, "\u2510"}, {0xC0, "\u2514"},
        {0xD9, "\u2518"}, {0xAB, "\u00BD"}, {0x80, "\u00C7"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"},
        {'A', "A"},       {0x1B, "\x1B"},   {0x07, "\x07"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8(c.character), c.expected) << int(c.character);
}

TEST(CodePage, EveryCharacterComesBackFromItsUnicodeForm) {
    std::set<std::string> seen;
    for (int c = 0; c < 256; ++c) {
        const std::string encoded = utf8(static_cast<unsigned char>(c));
        EXPECT_TRUE(seen.insert(encoded).second) << c;
        // Decode the UTF-8 form by hand and map it back.
        uint32_t code_point = static_cast<unsigned char>(encoded[0]);
        if (encoded.size() == 2) code_point = ((code_point & 0x1F) << 6) | (encoded[1] & 0x3F);
        if (encoded.size() == 3)
            code_point =
                ((code_point & 0x0F) << 12) | ((encoded[1] & 0x3F) << 6) | (encoded[2] & 0x3F);
        unsigned char back = 0;
        ASSERT_TRUE(unicode_to_cp437(code_point, back)) << c;
        EXPECT_EQ(back, c);
    }
    unsigned char none = 0;
    EXPECT_FALSE(unicode_to_cp437(0x20AC, none));  // euro sign
}

TEST(CodePage, TextTranslationKeepsWholeCharacters) {
    std::array<char, 7> buffer{};
    EXPECT_EQ(cp437_to_utf8("a\xC4\xC4", buffer).view(), "a\u2500\u2500");
    EXPECT_EQ(cp437_to_utf8("\xC4\xC4\xC4", buffer).view(), "\u2500\u2500");
    // The log's and the batch tool's texts: no control character goes out as one.
    std::array<char, 16> wide{};
    EXPECT_EQ(cp437_to_utf8("\x1B]0\a\f\x7F\xC4", wide).view(), " ]0   \u2500");
}

// Every byte, at every place in a text of plain ASCII (where whole words or blocks are copied at
// once: one block, one and a bit, a whole line), comes out as its own form, a control character
// as a blank.
TEST(CodePage, EveryByteAnywhereInPlainTextGoesOutAsItsForm) {
    for (const std::size_t length : {16, 19, 80}) {
        for (int c = 0; c < 256; ++c) {
            const auto character = static_cast<unsigned char>(c);
            const std::string form = is_printable(character) ? utf8(character) : " ";
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'x');
                text[at] = static_cast<char>(c);
                std::array<char, UTF8_MAX_PER_CHARACTER * 80> buffer{};
                const std::string expected = text.substr(0, at) + form + text.substr(at + 1);
                ASSERT_EQ(
                    cp437_to_utf8(TextView(text), {buffer.data(), UTF8_MAX_PER_CHARACTER * length})
                        .view(),
                    expected)
                    << c << " at " << at << " of " << length;
            }
        }
    }
}

}  // namespace
}  // namespace dorb::util
