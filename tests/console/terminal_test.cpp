#include "console/terminal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "console/code_page.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "support/virtual_terminal.h"

namespace dorb::console {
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

// Every byte, at every place in a text of plain ASCII (where whole words are copied at once),
// comes out as its own form, a control character as a blank.
TEST(CodePage, EveryByteAnywhereInPlainTextGoesOutAsItsForm) {
    for (int c = 0; c < 256; ++c) {
        const auto character = static_cast<unsigned char>(c);
        const std::string form = is_printable(character) ? utf8(character) : " ";
        for (std::size_t at = 0; at < 19; ++at) {
            std::string text(19, 'x');
            text[at] = static_cast<char>(c);
            std::array<char, UTF8_MAX_PER_CHARACTER * 19> buffer{};
            const std::string expected = text.substr(0, at) + form + text.substr(at + 1);
            ASSERT_EQ(cp437_to_utf8(util::TextView(text), buffer).view(), expected)
                << c << " at " << at;
        }
    }
}

TEST(Output, GoesOutInOneWriteBeforeEachRead) {
    test::VirtualTerminal screen;
    screen.type("ab");
    const int32_t before = screen.scripted().write_count();
    DRAWBOX(20, 10, 1, 1);
    PUTSCREEN(2, 2, "Name:");
    EXPECT_EQ(screen.scripted().write_count(), before);
    INKEY(false);
    EXPECT_EQ(screen.scripted().write_count(), before + 1);
    PUTSCREEN(8, 2, "a");
    INKEY(false);
    EXPECT_EQ(screen.scripted().write_count(), before + 2);
    EXPECT_EQ(screen.row(2), "\u2502Name: a           \u2502");
}

TEST(Output, WindowMustBeAtLeastEightyByTwentyFour) {
    test::VirtualTerminal screen;
    const struct {
        int32_t columns, rows;
        bool large_enough;
    } cases[] = {{80, 24, true}, {79, 24, false}, {80, 23, false}, {200, 60, true}};
    for (const auto& c : cases) {
        screen.scripted().set_window_size(c.columns, c.rows);
        EXPECT_EQ(window_is_large_enough(), c.large_enough) << c.columns << " x " << c.rows;
    }
}

void say_goodbye() {
    std::fputs("hook ran", stderr);
}

TEST(EndOfRun, FlushesRunsTheHookAndExitsWithTheStatus) {
    EXPECT_EXIT(
        {
            test::VirtualTerminal screen;
            screen.scripted().set_end_of_run_hook(say_goodbye);
            screen.scripted().finish_run(1);
        },
        ::testing::ExitedWithCode(1), "hook ran");
}

}  // namespace
}  // namespace dorb::console
