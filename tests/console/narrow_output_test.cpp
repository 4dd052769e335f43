// Output to a terminal whose locale is not UTF-8: boxes through the line-drawing set, every
// other character one column wide in the locale's own set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "console/locale_character_set.h"
#include "console/narrow_code_page.h"
#include "console/screen_output.h"
#include "console/terminal.h"
#include "support/virtual_terminal.h"

namespace dorb::console {
namespace {

// The character set for the test's lifetime; UTF-8 again afterwards.
class CharacterSetFor {
  public:
    explicit CharacterSetFor(CharacterSet set) { set_character_set(set); }
    ~CharacterSetFor() {
        flush_output();
        set_character_set(CharacterSet::utf8);
    }
    CharacterSetFor(const CharacterSetFor&) = delete;
    CharacterSetFor& operator=(const CharacterSetFor&) = delete;
};

TEST(NarrowOutput, SendsTheseBytes) {
    const struct {
        CharacterSet set;
        const char* text;
        std::string expected;
    } cases[] = {
        {CharacterSet::ascii, "5\xAB f.", "5+ f."},
        {CharacterSet::latin1, "5\xAB f.", "5\xBD f."},
        {CharacterSet::ascii, "Ren\x82", "Rene"},
        {CharacterSet::latin1, "Ren\x82", "Ren\xE9"},
        // A run of lines shares one switch; the text after it is in the plain set again.
        {CharacterSet::ascii,
         "a\xC4\xC4\xB3"
         "b",
         "a\x1B(0qqx\x1B(Bb"},
        {CharacterSet::latin1, "\xDA\xC4\xBF", "\x1B(0lqk\x1B(B"},
        {CharacterSet::ascii, "\xF8",
         "\x1B(0"
         "f\x1B(B"},
        {CharacterSet::latin1, "\xF8", "\xB0"},
        {CharacterSet::ascii, "\xE4\x1B", "S "},
    };
    test::VirtualTerminal screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CharacterSetFor set(c.set);
        screen.clear_output();
        PUTSCREEN(0, 0, c.text);
        flush_output();
        EXPECT_EQ(screen.output(), c.expected);
    }
}

// Every character takes one column, and a plain-ASCII terminal gets nothing but ASCII.
TEST(NarrowOutput, EveryCharacterIsOneColumn) {
    for (const CharacterSet set : {CharacterSet::ascii, CharacterSet::latin1}) {
        for (int c = 0x80; c < 0x100; ++c) {
            const NarrowForm form = narrow_form(static_cast<unsigned char>(c), set);
            const auto byte = static_cast<unsigned char>(form.byte);
            EXPECT_GE(byte, form.line_drawing ? 0x5F : 0x20) << c;
            if (set == CharacterSet::ascii || form.line_drawing) {
                EXPECT_LT(byte, 0x7F) << c;
            }
        }
    }
}

// The terminal shows the single-line boxes as the same characters the UTF-8 form has.
TEST(NarrowOutput, BoxesLookTheSame) {
    test::VirtualTerminal screen;
    const CharacterSetFor set(CharacterSet::ascii);
    DRAWBOX(4, 4, 1, 1);
    PUTSCREEN(6, 1,
              "\xC3\xC5\xB4\xC2\xC1 \xCD\xBA"
              "5\xAB");
    EXPECT_EQ(screen.row(1),
              "\u250C\u2500\u2500\u2510 \u251C\u253C\u2524\u252C\u2534 \u2500\u25025+");
    EXPECT_EQ(screen.row(2), "\u2502  \u2502");
    EXPECT_EQ(screen.row(3), "\u2502  \u2502");
    EXPECT_EQ(screen.row(4), "\u2514\u2500\u2500\u2518");
}

TEST(LocaleCharacterSet, FollowsTheLocaleOrItsName) {
    EXPECT_EQ(character_set_named("UTF-8"), CharacterSet::utf8);
    EXPECT_EQ(character_set_named("utf8"), CharacterSet::utf8);
    EXPECT_EQ(character_set_named("ISO-8859-1"), CharacterSet::latin1);
    EXPECT_EQ(character_set_named("ANSI_X3.4-1968"), CharacterSet::ascii);
    EXPECT_EQ(character_set_named("ISO-8859-15"), CharacterSet::ascii);

    const char* saved = std::getenv("LC_ALL");
    const std::optional<std::string> before =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    const struct {
        const char* locale;
        CharacterSet set;
    } cases[] = {
        {"C", CharacterSet::ascii},
        {"POSIX", CharacterSet::ascii},
        // Not installed: the name says which.
        {"xx_YY.UTF-8", CharacterSet::utf8},
        {"xx_YY.ISO-8859-1@euro", CharacterSet::latin1},
        {"xx_YY", CharacterSet::ascii},
    };
    for (const auto& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(locale_character_set(), c.set) << c.locale;
    }
    if (before)
        ::setenv("LC_ALL", before->c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace dorb::console
