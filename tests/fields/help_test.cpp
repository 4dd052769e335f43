/*
 * Writes small help files, runs the HELP viewer on scripted keys and searches what it sent to the
 * terminal. Most checks use the raw output and not the screen, because the viewer blanks its
 * window before it returns; a cursor move in front of a text proves where it was drawn. A HelpText
 * object keeps the loaded help between calls, so a test that changes the file within one run needs
 * start_afresh to have it read again. The later tests cover damaged files, the copy made in the
 * TEMP directory and the help file that ships with the program.
 */
#include "fields/help.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "console/colour.h"
#include "field_test_support.h"
#include "support/scratch_directory.h"
#include "util/file_units.h"

namespace dorb::fields::testing {
namespace {

namespace fs = std::filesystem;

// A fresh current directory holding the help file, TEMP unset, the help text not yet loaded.
class HelpTest : public FieldTest {
  protected:
    HelpTest() { ::unsetenv("TEMP"); }
    // The environment belongs to the whole process, so a TEMP set by one test would otherwise
    // reach the next.
    ~HelpTest() override { ::unsetenv("TEMP"); }
    // A new help text, as at the start of a run: the next HELP opens the file afresh.
    void start_afresh() {
        text_.reset();
        text_.emplace();
    }

    static void write(const fs::path& file, const std::string& text) {
        dorb::test::write_text(file, text);
    }
    void write_help(const std::string& text) { write("DORB.hlp", text); }
    // Runs the viewer on the keys; the screen as it was drawn is in output().
    std::string help(const char* topic, const char* script) {
        keys(script);
        // Clearing just before the call means that the returned text holds only what this run of
        // the viewer sent.
        screen.clear_output();
        HELP(*text_, topic);
        return std::string(screen.output());
    }
    // The search goes on one character after each match, so overlapping matches count too.
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++n;
        return n;
    }

    // Declared first because directory_ is set from it, and members are destroyed in reverse
    // order.
    dorb::test::ScratchDirectory scratch_;
    const fs::path& directory_ = scratch_.path();
    std::optional<HelpText> text_{std::in_place};  // closed before the directory goes
};

constexpr const char* PROMPT = "Press ENTER to continue... ";

// The cursor move to (column, row) as the console sends it.
std::string at(int column, int row) {
    char sequence[16];
    // The sequence has the row before the column, two digits each: at(11, 6) gives ESC [06;11f.
    std::snprintf(sequence, sizeof sequence, "\x1B[%02d;%02df", row, column);
    return sequence;
}

std::string entry(const std::string& topic, int lines, const std::string& link = "") {
    std::ostringstream out;
    out << topic << "\n/*" << topic << " opening\n";
    for (int i = 1; i <= lines; ++i) out << "  " << topic << " line " << i << "\n";
    out << "*/" << link << "\n";
    return out.str();
}

// SEXY stands first in the file, so a match on the beginning of the topic alone would show the
// wrong, empty entry. The text after the opening mark takes row 6 and the body follows from row 7.
TEST_F(HelpTest, TopicInAnyCaseIsShownInTheWindowAtItsRows) {
    write_help("SEXY\n/*\n*/\n\n" + entry("SEX", 2));
    keys("<Enter>");
    // Look at the window before the viewer clears it: the final prompt waits for a key.
    const std::string output = help("sex", "");
    EXPECT_NE(output.find("SEX opening"), std::string::npos);
    EXPECT_NE(output.find(at(11, 6) + "SEX opening"), std::string::npos);
    EXPECT_NE(output.find(at(11, 7) + "SEX line 1"), std::string::npos);
    // The title with its blanks has 5 characters; 37 columns to its left centre it at column 38.
    EXPECT_NE(output.find(at(38, 4) + " SEX "), std::string::npos);
    EXPECT_EQ(count(output, PROMPT), 1);
    expect_all_keys_read();
    // The work area is blank again and the caller's colours are back.
    for (int32_t row = 4; row <= 21; ++row)
        EXPECT_EQ(screen.text(8, row, 65), std::string(65, ' '));
    EXPECT_EQ(card::SCREEN_LAYOUT.WORK_BOTTOM_ROW, 21);
}

// The whole line has to equal the topic. SEX is only the first word of this one, so the entry's x
// must not be drawn.
TEST_F(HelpTest, TopicLineWithMoreTextDoesNotMatch) {
    write_help("SEX AND AGE\n/*x\n*/\n");
    const std::string output = help("SEX", "<Enter>");
    EXPECT_NE(output.find("<Sorry.  No help for SEX available>"), std::string::npos);
    EXPECT_EQ(output.find(at(11, 6) + "x"), std::string::npos);
}

// An empty topic still gets the not-found message, with the blanks from both sides of the name
// next to each other.
TEST_F(HelpTest, BlankTopicHasTwoBlanksInItsMessage) {
    write_help(entry("SEX", 1));
    EXPECT_NE(help("", "<Enter>").find("<Sorry.  No help for  available>"), std::string::npos);
}

TEST_F(HelpTest, ThirtyLinesArePagedTwelveThirteenAndFive) {
    write_help(entry("LONG", 30));
    const std::string output = help("LONG", "<Enter><Enter><Enter>");
    EXPECT_EQ(count(output, PROMPT), 3);
    // Output is in drawing order, so a text found before a prompt belongs to the page which that
    // prompt closes.
    const std::size_t first_prompt = output.find(PROMPT);
    const std::size_t second_prompt = output.find(PROMPT, first_prompt + 1);
    EXPECT_LT(output.find(at(11, 18) + "LONG line 12"), first_prompt);
    EXPECT_GT(output.find(at(11, 6) + "LONG line 13"), first_prompt);
    EXPECT_LT(output.find(at(11, 18) + "LONG line 25"), second_prompt);
    EXPECT_GT(output.find(at(11, 10) + "LONG line 30"), second_prompt);
    expect_all_keys_read();
}

// Escape at the first prompt must end the viewer without drawing the second page or asking for
// another key.
TEST_F(HelpTest, EscapeAtAPagePromptLeaves) {
    write_help(entry("LONG", 30));
    const std::string output = help("LONG", "<Esc>");
    EXPECT_EQ(output.find("LONG line 13"), std::string::npos);
    expect_all_keys_read();
}

// In the first run x at the end of AGE leads on to SEX, and Enter ends there because SEX has no
// link. The question mark works both at the final prompt of SEX and at a page prompt of LONG,
// where the remaining pages are dropped.
TEST_F(HelpTest, LinkIsFollowedOnAnyKeyAndQuestionMarkShowsHelpOnHelp) {
    write_help(entry("AGE", 1, "SEX") + entry("SEX", 1) + entry("HELP", 1) + entry("LONG", 30));
    std::string output = help("AGE", "x<Enter>");
    EXPECT_NE(output.find("SEX line 1"), std::string::npos);
    output = help("SEX", "?<Enter>");
    EXPECT_NE(output.find("HELP line 1"), std::string::npos);
    output = help("LONG", "?<Enter>");
    EXPECT_NE(output.find("HELP line 1"), std::string::npos);
    EXPECT_EQ(output.find("LONG line 13"), std::string::npos);
    expect_all_keys_read();
}

// The keys x and y follow the links from A to B and back to A, which is why A is drawn twice. B
// links to an entry that stands before it in the file, so the search cannot simply run on from the
// current place. Only Escape ends such a circle.
TEST_F(HelpTest, EscapeLeavesTopicsThatLinkInACircle) {
    write_help(entry("A", 1, "B") + entry("B", 1, "A"));
    const std::string output = help("A", "xy<Esc>");
    EXPECT_NE(output.find("B line 1"), std::string::npos);
    EXPECT_EQ(count(output, "A line 1"), 2);
    expect_all_keys_read();
}

TEST_F(HelpTest, ShortLinesLeaveTheirRowEmptyAndLongLinesAreCutAfterColumn61) {
    // The line has 64 characters: 2 blanks, 58 times a, then b at column 61 and three more. The b
    // must be the last one shown.
    const std::string long_line = "  " + std::string(58, 'a') + "bZZZ";
    // The empty opening, the line of two blanks and the single x use up rows 6 to 8 without any
    // text, since x lies within the two columns that are not shown. The long line therefore lands
    // on row 9.
    write_help("T\n/*\n  \nx\n" + long_line + "\n*/\n");
    const std::string output = help("T", "<Enter>");
    EXPECT_NE(output.find(at(11, 9) + std::string(58, 'a') + "b"), std::string::npos);
    EXPECT_EQ(output.find("bZ"), std::string::npos);
    EXPECT_EQ(output.find(at(11, 6)), std::string::npos);
    EXPECT_EQ(output.find(at(11, 8)), std::string::npos);
}

struct BrokenCase {
    const char* what;
    std::string contents;
    const char* message;
};

// A faulty entry stops the search even when it is not the one asked for: AGE without an opening
// hides the good SEX entry behind it. An empty file is not corrupt, it just has no such topic.
TEST_F(HelpTest, BrokenFilesGiveTheirMessage) {
    const BrokenCase cases[] = {
        {"topic without opening", "SEX\nnot an opening\n*/\n", "<DORB.HLP file corrupted>"},
        {"other topic without opening", "AGE\n  text\n*/\n" + entry("SEX", 1),
         "<DORB.HLP file corrupted>"},
        {"missing closing line", "SEX\n/*text\n  more\n", "<DORB.HLP file corrupted>"},
        {"end after the topic", "SEX", "<DORB.HLP file corrupted>"},
        {"other entry never closed", "AGE\n/*\n  text\n", "<DORB.HLP file corrupted>"},
        {"empty file", "", "<Sorry.  No help for SEX available>"},
    };
    for (const BrokenCase& c : cases) {
        // Without a new HelpText the viewer could go on with the help loaded for the previous
        // case.
        start_afresh();
        write_help(c.contents);
        const std::string output = help("SEX", "<Enter>");
        EXPECT_NE(output.find(c.message), std::string::npos) << c.what;
        EXPECT_NE(output.find('\a'), std::string::npos) << c.what;
    }
    expect_all_keys_read();
}

// The closing mark counts even when the file ends right behind it, unlike the case above where the
// closing line is absent.
TEST_F(HelpTest, FinalLineWithoutALineEndStillCloses) {
    write_help("SEX\n/*text\n*/");
    const std::string output = help("SEX", "<Enter>");
    EXPECT_NE(output.find("text"), std::string::npos);
    EXPECT_EQ(output.find("corrupted"), std::string::npos);
}

// Random bytes stand where the help text should be, and the output is then read byte by byte to
// show that none of them reached the terminal as a control character.
TEST_F(HelpTest, BinaryFilesNeverCrashNorReachTheTerminalAsCommands) {
    std::mt19937 random(1234);
    for (int round = 0; round < 50; ++round) {
        std::string contents = "SEX\n/*";
        const int size = static_cast<int>(random() % 3000);
        for (int i = 0; i < size; ++i) contents += static_cast<char>(random() % 256);
        // Even rounds close the entry properly, odd rounds leave that to chance, so both the
        // display and the error path are met.
        if (round % 2 == 0) contents += "\n*/\n";
        start_afresh();
        write_help(contents);
        keys("<Esc><Esc>");
        screen.clear_output();
        HELP(*text_, "SEX");
        // Only the console's own control sequences go out, and the bell.
        const std::string output(screen.output());
        for (std::size_t i = 0; i < output.size(); ++i) {
            const auto byte = static_cast<unsigned char>(output[i]);
            if (byte == 0x1B) {
                // A control sequence is ESC, a bracket, parameters and one final byte from 0x40 to
                // 0x7E. The inner loop stops on that final byte and the outer loop then steps past
                // it; for ESC [06;11f that is the f.
                ASSERT_EQ(output[i + 1], '[') << "round " << round;
                i += 2;
                while (i < output.size() && (output[i] < 0x40 || output[i] > 0x7E)) ++i;
            } else {
                ASSERT_TRUE(byte >= 32 || byte == '\a') << "round " << round << " byte " << +byte;
            }
        }
    }
}

// A failed opening is not remembered: each call tries again and reports again, and once the file
// exists the same HelpText finds it. The name comes back filled with blanks to its 12 characters.
TEST_F(HelpTest, MissingFileIsReportedAtStartAndOnEveryCall) {
    int32_t status = -1;
    util::Text<12> name;
    CHECK_HELP_FILE(*text_, status, name);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(name.view(), "DORB.hlp    ");
    for (int call = 0; call < 2; ++call)
        EXPECT_NE(help("SEX", "<Enter>").find("<Unable to open DORB.HLP>"), std::string::npos);
    write_help(entry("SEX", 1));
    CHECK_HELP_FILE(*text_, status, name);
    EXPECT_EQ(status, 0);
}

TEST_F(HelpTest, WithTempTheFileIsCopiedOnceAndTheCopyVanishes) {
    const fs::path temp = directory_ / "temp";
    fs::create_directory(temp);
    ::setenv("TEMP", temp.c_str(), 1);  // no '/' at the end: one is put between
    write_help(entry("SEX", 1));
    EXPECT_NE(help("SEX", "<Enter>").find("SEX line 1"), std::string::npos);
    // The directory must be empty while text_ is still in use, not just after it is closed.
    EXPECT_TRUE(fs::is_empty(temp));
    // The file now has no SEX entry, so the second call can find it only in what was loaded the
    // first time.
    write_help(entry("AGE", 1));
    EXPECT_NE(help("SEX", "<Enter>").find("SEX line 1"), std::string::npos);
}

// The constructor has removed TEMP, so there is no directory for a copy.
TEST_F(HelpTest, WithoutTempTheFileItselfIsRead) {
    write_help(entry("SEX", 1));
    EXPECT_NE(help("SEX", "<Enter>").find("SEX line 1"), std::string::npos);
}

// Links to the victim file occupy all the names a copy might get, T$01.tmp and onward. Help must
// still be shown, and the victim must keep its line; a copy written through a link would have left
// SEX as the first line instead.
TEST_F(HelpTest, ALinkAtTheScratchNameIsNeitherFollowedNorOverwritten) {
    const fs::path temp = directory_ / "temp";
    fs::create_directory(temp);
    ::setenv("TEMP", (temp.string() + "/").c_str(), 1);
    write("victim", "keep me");
    // Every name the copy could take.
    for (int unit = 1; unit <= util::MAX_UNITS; ++unit) {
        const std::string two = (unit < 10 ? "0" : "") + std::to_string(unit);
        fs::create_symlink(directory_ / "victim", temp / ("T$" + two + ".tmp"));
    }
    write_help(entry("SEX", 1));
    EXPECT_NE(help("SEX", "<Enter>").find("SEX line 1"), std::string::npos);
    std::ifstream in(directory_ / "victim");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
}

// Asks for each listed topic in the real file; a new topic on a screen needs its name added here
// and an entry in the file.
TEST_F(HelpTest, ShippedFileHasEveryTopicTheScreensAskFor) {
    fs::copy_file(fs::path(DORB_SOURCE_DIR) / "data" / "DORB.hlp", "DORB.hlp");
    const char* topics[] = {
        "TRACK TODAY",
        "DATE TODAY",
        "RACE",
        "DISTANCE TODAY",
        "CLASS TODAY",
        "PRICE TODAY",
        "AGE GROUP",
        "PROGRAM ENTRIES",
        "ENTRY NAME",
        "SEX",
        "AGE",
        "WEIGHT TODAY",
        "RECORDS",
        "EARNINGS",
        "DATE",
        "TRACK",
        "DISTANCE",
        "TRACK CONDITION",
        "CLASS",
        "PRICE",
        "WEIGHT",
        "CALL",
        "LENGTHS",
        "TIME",
        "SPEED INDEX",
        "PAST FAVORITE",
        "FIELD",
        "FINISH",
        "DEAD HEAT",
        "PAYOFFS",
        "EXOTIC PAYOFFS",
        "ODDS",
        "HELP",
    };
    for (const char* topic : topics) {
        const std::string output = help(topic, "<Enter><Enter>");
        EXPECT_EQ(output.find("<Sorry."), std::string::npos) << topic;
        EXPECT_EQ(output.find("corrupted"), std::string::npos) << topic;
    }
    std::ifstream in("DORB.hlp");
    // The viewer shows nothing after column 61, so a longer line in the file would lose its end on
    // the screen.
    for (std::string line; std::getline(in, line);) EXPECT_LE(line.size(), 61u) << line;
}

}  // namespace
}  // namespace dorb::fields::testing
