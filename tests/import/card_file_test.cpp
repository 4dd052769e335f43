// Card files that are not card files, and the messy ones that are.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "card/horse_name.h"
#include "import/card_import.h"
#include "support/scratch_directory.h"

namespace dorb::import {
namespace {

// A line of today's race 1 at CD with the given post position and horse name.
std::string line(const std::string& post, const std::string& name) {
    // The post position is field 4. The loop adds 40 commas, which leave fields 5 to 44 empty, and
    // the last comma opens field 45 for the name. The name is put between quotes as given, so a
    // caller who wants a quote inside it must double it.
    std::string text = "\"CD\",20250925,1," + post;
    for (int32_t field = 5; field < 45; ++field) text += ",";
    return text + ",\"" + name + "\"";
}

// Looks in the current directory, so it tells something only while the test's scratch directory is
// in place.
bool any_race_file() {
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().rfind("CD_", 0) == 0) return true;
    return false;
}

// Most cases put a good line before the bad one, to show that an error further down keeps even the
// sound race from being written.
TEST(CardFile, CardsThatCannotBeReadWriteNothing) {
    const std::string good = line("1", "GOOD HORSE") + "\n";
    // The binary case gives its length, 10, because a plain C string would end at the first zero
    // byte. September has 30 days, so 20250931 fails on the date field.
    const struct {
        const char* what;
        std::string bytes;
        // Counted from 1; 0 means that the error concerns the file as a whole.
        int32_t line;
        // 0 here means that the field is not checked.
        int32_t field;
    } cases[] = {
        {"empty file", "", 0, 0},
        {"blank lines only", "\r\n  \n", 0, 0},
        {"truncated line", good + "\"CD\",2025092", 2, 2},
        {"unbalanced quote", good + "\"CD\",20250925,1,2,\"S\n", 2, 5},
        {"non-numeric race number", good + "\"CD\",20250925,one,2\n", 2, 3},
        {"race number out of range", good + "\"CD\",20250925,100,2\n", 2, 3},
        {"no such day", "\"CD\",20250931,1,1\n", 1, 2},
        {"binary bytes",
         good + std::string("\x7F"
                            "ELF\x02\x01\x01\0\0\0",
                            10),
         2, 0},
        {"not a track code", "\"C-D\",20250925,1,1\n", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so that a race file from one case cannot be mistaken for
        // the output of the next.
        test::ScratchDirectory directory;
        test::write_text("card.DRF", c.bytes);
        CardImport result;
        EXPECT_FALSE(import_card("card.DRF", {}, result));
        EXPECT_EQ(result.error.line, c.line);
        if (c.field != 0) {
            EXPECT_EQ(result.error.field, c.field);
        }
        EXPECT_FALSE(result.error.reason.empty());
        EXPECT_FALSE(any_race_file());
    }
}

// A directory exists under its name but cannot be read as a file, so it must fail like the missing
// card, with a reason and no line number.
TEST(CardFile, FilesThatAreNotThere) {
    test::ScratchDirectory directory;
    std::filesystem::create_directory("folder");
    for (const char* name : {"missing.DRF", "folder"}) {
        CardImport result;
        EXPECT_FALSE(import_card(name, {}, result)) << name;
        EXPECT_EQ(result.error.line, 0);
        EXPECT_FALSE(result.error.reason.empty());
    }
}

TEST(CardFile, QuotesCommasAndLineEnds) {
    test::ScratchDirectory directory;
    // A doubled quote and a comma inside a name; CR LF, then a last line without a line end.
    test::write_text("card.DRF", line("2", "SAY \"\"WHEN\"\", NOW") + "\r\n" +
                                     line(" 1 ", "FIRST") + "\n" + line("3", "LAST"));
    CardImport result;
    ASSERT_TRUE(import_card("card.DRF", {}, result));
    ASSERT_EQ(result.races.size(), 1u);
    EXPECT_EQ(result.races[0].entries, 3);
    // The name is made of the track, the day number and the race: 9399 is 2025-09-25, and .01 is
    // race 1.
    const std::string saved = test::read_text("CD_09399.01");
    // The post was written as " 1 ", so the blanks around a number must not matter.
    EXPECT_NE(saved.find("  1  First  "), std::string::npos) << saved;
    EXPECT_NE(saved.find("  2  Say \"When\", Now"), std::string::npos) << saved;
    EXPECT_NE(saved.find("  3  Last  "), std::string::npos) << saved;
}

// Every kind of field at every place a line is scanned in pieces: before, across and after
// the boundaries of its 64-byte chunks.
TEST(CardFile, FieldsReadAlikeWhereverTheyLie) {
    // Raw is the field as it stands in the file, field what the parser must return. A quote inside
    // an unquoted field is kept as it is, and text after a closing quote still belongs to the
    // field.
    const struct {
        std::string raw;
        std::string field;
    } cases[] = {
        {"12", "12"},         {"\"A,B\"", "A,B"},
        {"\"\"", ""},         {"\"SAY \"\"WHEN\"\", NOW\"", "SAY \"WHEN\", NOW"},
        {"AB\"C", "AB\"C"},   {"\"AB\" C", "AB C"},
        {"\"A\"\"\"", "A\""},
    };
    for (const auto& c : cases) {
        // The 14 bytes before the padding and the comma after it put the tested field at offset 15
        // + padding, from 15 to 154, so it passes over the boundaries at 64 and 128.
        for (std::size_t padding = 0; padding < 140; ++padding) {
            SCOPED_TRACE(c.raw + " after " + std::to_string(padding));
            const std::string pad(padding, 'x');
            Card card;
            CardError error;
            ASSERT_TRUE(card.parse(
                util::FileBytes("CD,20250925,1," + pad + "," + c.raw + ",\"T,Z\"\r\n"), error))
                << error.reason;
            const CardLine& line = *card.races().front().lines.front();
            EXPECT_EQ(line.field(4), pad);
            EXPECT_EQ(line.field(5), c.field);
            // The field after the tested one shows that the scan went on at the right comma, and
            // field 7, past the end of the line, must read as empty.
            EXPECT_EQ(line.field(6), "T,Z");
            EXPECT_EQ(line.field(7), "");
        }
    }
    // The quote opens in field 5 and is never closed. The comma after A lies inside it, so the
    // error must name field 5 and not 6.
    for (std::size_t padding = 0; padding < 140; ++padding) {
        Card card;
        CardError error;
        EXPECT_FALSE(card.parse(
            util::FileBytes("CD,20250925,1," + std::string(padding, 'x') + ",\"A,B\n"), error));
        EXPECT_EQ(error.field, 5) << padding;
    }
}

// Every field read, wherever it lies in a full line, whether the line is split with its quotes
// kept or unquoted (a doubled quote anywhere sends it there), and whatever its length.
TEST(CardFile, EveryFieldReadIsFoundInLinesOfEveryShape) {
    // Each third field holds a comma, such as "A,6" for field 6; a split at a quoted comma would
    // shift the fields after it.
    const auto value = [](int32_t n) {
        return n % 3 == 0 ? "A," + std::to_string(n) : std::to_string(n);
    };
    const struct {
        const char* what;
        int32_t fields;     // in the line
        int32_t odd_field;  // holds a doubled quote; 0 for none
    } cases[] = {
        {"full line", CARD_FIELDS, 0},
        {"doubled quote in a field not read", CARD_FIELDS, 1300},
        {"doubled quote in a field read", CARD_FIELDS, 8},
        {"more fields than a card line", CARD_FIELDS + 70, 0},
        {"stops within the past races", 300, 0},
        {"stops within the past races, unquoted", 300, 299},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "CD,20250925,1";
        // Starts at 4 because the track, date and race number are already in the text.
        for (int32_t n = 4; n <= c.fields; ++n)
            text += n == c.odd_field ? ",\"A\"\"B\"" : ",\"" + value(n) + "\"";
        Card card;
        CardError error;
        ASSERT_TRUE(card.parse(util::FileBytes(text + "\r\n"), error)) << error.reason;
        const CardLine& line = *card.races().front().lines.front();
        // Goes one field beyond the card's own count, to show that surplus fields in a longer line
        // are not handed out.
        for (int32_t n = 4; n <= CARD_FIELDS + 1; ++n) {
            // The range test must come first, as it keeps the last n from indexing IS_READ.
            const bool read = n <= CARD_FIELDS && IS_READ[static_cast<std::size_t>(n)];
            // A field that is not read comes back empty even when the line has text for it. The
            // doubled quote in A""B comes back as a single one.
            const std::string expected = !read || n > c.fields ? ""
                                         : n == c.odd_field    ? "A\"B"
                                                               : value(n);
            // Stops at the first wrong field, since one shifted field would make the rest fail
            // too.
            ASSERT_EQ(line.field(n), expected) << "field " << n;
        }
    }
}

// Only the first line gives an entry. The repeated post 1, the empty post and post 25, above the
// limit of 20, are left out with one warning each.
TEST(CardFile, PostPositionsTheCardCannotHold) {
    test::ScratchDirectory directory;
    test::write_text("card.DRF", line("1", "ONE") + "\n" + line("1", "ONE AGAIN") + "\n" +
                                     line("", "NO POST") + "\n" + line("25", "FAR OUT") + "\n");
    CardImport result;
    ASSERT_TRUE(import_card("card.DRF", {}, result));
    EXPECT_EQ(result.races[0].entries, 1);
    EXPECT_EQ(result.races[0].warnings, 3);
}

TEST(CardFile, WarningsNameTheCardWithoutControlCharacters) {
    test::ScratchDirectory directory;
    // Holds a real escape character. The warning must spell it as the four characters \x1b, so
    // that printing the warning does not send a control sequence to the terminal.
    const std::string name = "card\x1b[2J.DRF";
    test::write_text(name, line("25", "FAR OUT") + "\n" + line("1", "ONE") + "\n");
    CardImport result;
    ASSERT_TRUE(import_card(name.c_str(), {}, result));
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].rfind("card\\x1b[2J.DRF: race 1, post 25: ", 0), 0u)
        << result.warnings[0];
}

// Each purse is one dollar above the largest that can be held. The card gives one message for the
// three, while each race still counts its own warning.
TEST(CardFile, MoneyHeldAtItsLargestIsCountedOncePerCard) {
    test::ScratchDirectory directory;
    std::string card;
    for (const char* race : {"1", "2", "3"})
        card += std::string("\"CD\",20250925,") + race + ",1,,,,,,,,1000000\n";
    test::write_text("card.DRF", card);
    CardImport result;
    ASSERT_TRUE(import_card("card.DRF", {}, result));
    EXPECT_EQ(result.warnings,
              std::vector<std::string>{"card.DRF: 3 purses above $999,999 held at $999,999"});
    EXPECT_EQ(result.races[2].warnings, 1);

    // Kept race files: nothing to warn about.
    ASSERT_TRUE(import_card("card.DRF", {}, result));
    // The same result object is used again, so this also shows that an import clears the warnings
    // of the one before.
    EXPECT_TRUE(result.warnings.empty());
}

TEST(CardFile, AWriteErrorNamesItsCause) {
    test::ScratchDirectory directory;
    std::string card;
    for (int32_t race = 1; race <= 20; ++race)
        card += "\"CD\",20250925," + std::to_string(race) + ",1\n";
    test::write_text("card.DRF", card);
    // Descriptors already open count against the limit too, so the low limit is set relative to
    // them.
    std::size_t open_files = 0;
    for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
        ++open_files;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // Room for the card and a few race files held for their group's commit, not for all.
    const rlimit low{open_files + 8, limit.rlim_max};
    // Only the soft limit is lowered; the hard limit keeps its value, so the old soft limit can be
    // put back.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    CardImport result;
    // The outcome is kept in a variable and checked only after the limit is restored, because a
    // failing ASSERT returns at once and would leave the low limit to later tests.
    const bool read = import_card("card.DRF", {}, result);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_TRUE(read);
    EXPECT_EQ(result.races[0].outcome, RaceFileOutcome::written);
    EXPECT_EQ(result.races[19].outcome, RaceFileOutcome::write_failed);
    // The cause must be the one the system gave, too many open files, and the early races must
    // still have been written.
    EXPECT_EQ(result.races[19].error, EMFILE);
}

TEST(CardFile, ARaceACenturyAwayDoesNotReplaceAnother) {
    test::ScratchDirectory directory;
    std::string later = line("1", "LATER");
    // Only the century changes, so both races lead to the same file name. The second must be
    // reported as name_taken, and the first file must still hold Earlier.
    later.replace(later.find("2025"), 4, "2125");
    test::write_text("card.DRF", line("1", "EARLIER") + "\n" + later + "\n");
    CardImport result;
    ASSERT_TRUE(import_card("card.DRF", {}, result));
    ASSERT_EQ(result.races.size(), 2u);
    EXPECT_EQ(result.races[0].outcome, RaceFileOutcome::written);
    EXPECT_EQ(result.races[1].outcome, RaceFileOutcome::name_taken);
    EXPECT_EQ(result.races[1].warnings, 1);
    EXPECT_NE(test::read_text("CD_09399.01").find("Earlier"), std::string::npos);
}

TEST(HorseName, CapitalisedInCodePage437) {
    const struct {
        // The bytes as they stand in the card, where 0xDC is the Latin-1 U umlaut; the expected
        // name holds the small letter's code page 437 byte, 0x81.
        std::string field;
        std::string name;
    } cases[] = {
        {"SAVE US MELANIA", "Save Us Melania"},
        {"MAGGY'S PALACE", "Maggy's Palace"},
        {"  O'BRIEN-SMITH  ", "O'brien-Smith"},
        {"M\xDCLLER", "M\x81ller"},  // U umlaut: in code page 437
        {"\xC3LVARO", "Alvaro"},     // A tilde: its unaccented letter
        {"TAB\tBELL\x07"
         "DEL\x7F"
         "C1\x85X",
         "Tab Bell Del C1 X"},
        {"A NAME LONGER THAN EIGHTEEN", "A Name Longer Than"},
    };
    for (const auto& c : cases) {
        card::EntryName name;
        card::horse_name(c.field, name);
        // Names fill exactly 18 characters, so the expected text is padded with 18 blanks and cut:
        // a short name gains blanks, and "A Name Longer Than" is where the long one ends.
        EXPECT_EQ(std::string(name.data(), name.size()),
                  (c.name + std::string(18, ' ')).substr(0, 18))
            << c.field;
    }
}

}  // namespace
}  // namespace dorb::import
