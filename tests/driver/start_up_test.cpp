// The program from its command line: the start-up messages and a race file to start from.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "console/terminal.h"
#include "driver/dorb.h"
#include "driver/prediction_log.h"
#include "driver/writable_folder.h"
#include "fields/help.h"
#include "support/scratch_directory.h"
#include "support/virtual_terminal.h"
#include "util/dates.h"
#include "util/file_units.h"

namespace dorb::driver {
namespace {

using card::RACE_CARD;
using test::Key;

constexpr const char* HELP_TEXT = "HELP\n/*\nHelp.\n*/\n";
constexpr const char* TRACK_TEXT = "AQU Aqueduct\nBEL Belmont Park\n";

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override { forget_files(); }
    void TearDown() override { forget_files(); }

    // The track list lives for the run: every test starts as a new run does.
    static void forget_files() { card::close_track_list(); }

    static int32_t run(test::VirtualTerminal& screen, std::vector<const char*> words) {
        words.insert(words.begin(), "dorb");
        screen.clear_output();
        return DORB(static_cast<int>(words.size()), words.data(), screen.scripted());
    }

    // A race of one entry (or more: Alpha, Bravo, Charlie), AQU on 6/15/93, race 9, six
    // furlongs, saved as the file name.
    static void save_race(const char* name, int32_t entries = 1) {
        int32_t status = 0;
        card::DATA_INITIALIZATION(status);
        RACE_CARD.TODAY_TRACK = "AQU";
        int32_t year = 93, month = 6, day = 15;
        util::DATEED(RACE_CARD.TODAY_DATE, year, month, day, util::DATEED_ENCODE);
        RACE_CARD.RACE_NUMBER = 9;
        RACE_CARD.TODAY_DISTANCE = 1320;
        RACE_CARD.TODAY_CLASS = 2;
        RACE_CARD.AGE_GROUP = 1;
        RACE_CARD.ENTRY_COUNT = entries;
        RACE_CARD.PROGRAM_ENTRIES = entries;
        const char* names[] = {"Alpha", "Bravo", "Charlie"};
        for (int32_t post = 1; post <= entries; ++post) {
            RACE_CARD.POST_POSITION(post) = post;
            RACE_CARD.ENTRY_NAME(post) = names[post - 1];
            RACE_CARD.set_scratched(post, false);
            RACE_CARD.PACELINE_COUNT(post) = 0;
        }
        int32_t unit = 0;
        util::NEXT_AVAILABLE_UNIT(unit);
        card::WRITE_FILE(status, unit, name);
        ASSERT_EQ(status, 0);
        card::DATA_INITIALIZATION(status);
    }

    test::ScratchDirectory directory_;
};

// The line names the missing file; the next says where it was looked for.
std::string missing_file_lines(const std::string& line, const char* file) {
    const std::filesystem::path installed =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/dorb";
    return "\a " + line + "\n Looked for " + file + " in " +
           std::filesystem::current_path().string() + ", then in " + installed.string() + "\n";
}

TEST_F(StartUpTest, MissingFilesAndASmallTerminalEndTheRunWithTheirMessage) {
    struct Case {
        bool help_file;
        bool track_file;
        int32_t columns;
        std::string lines;
    };
    const std::string missing_help =
        missing_file_lines("Error opening help file:  DORB.HLP    ", "DORB.hlp");
    const Case cases[] = {
        {false, true, 80, missing_help},
        {true, false, 80,
         missing_file_lines("Error opening track reference file:  DORB.TRK    ", "DORB.trk")},
        // The files are checked before the terminal.
        {false, false, 70, missing_help},
        {true, true, 70, std::string(console::WINDOW_TOO_SMALL_MESSAGE) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::filesystem::remove("DORB.hlp");
        std::filesystem::remove("DORB.trk");
        if (c.help_file) test::write_text("DORB.hlp", HELP_TEXT);
        if (c.track_file) test::write_text("DORB.trk", TRACK_TEXT);
        test::VirtualTerminal screen(c.columns, 24);
        EXPECT_EQ(run(screen, {}), 1);
        EXPECT_EQ(screen.output(), c.lines);
        forget_files();
    }
}

// The working folder made read-only while it lives: by its permission bits, or for root, whom
// they do not stop, by the file system's immutable flag.
class ReadOnlyFolder {
  public:
    ReadOnlyFolder() {
        if (::geteuid() != 0) {
            made_ = ::chmod(".", 0555) == 0;
            return;
        }
        fd_ = ::open(".", O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags |= FS_IMMUTABLE_FL;
        made_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ReadOnlyFolder() {
        if (made_ && fd_ < 0) ::chmod(".", 0755);
        if (made_ && fd_ >= 0) {
            int flags = 0;
            ::ioctl(fd_, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool made() const { return made_; }

  private:
    int fd_ = -1;
    bool made_ = false;
};

TEST_F(StartUpTest, AFolderThatCannotBeWrittenIsNamedAndTheUserDecides) {
    test::write_text("DORB.hlp", HELP_TEXT);
    test::write_text("DORB.trk", TRACK_TEXT);
    EXPECT_TRUE(working_folder_is_writable());
    {
        // A writable folder asks nothing: the first screen comes at once.
        test::VirtualTerminal screen;
        screen.press(Key::Escape);
        screen.type("y");
        EXPECT_EQ(run(screen, {}), 0);
        EXPECT_FALSE(screen.script_exhausted());
        EXPECT_EQ(screen.output().find(READ_ONLY_FOLDER_QUESTION), std::string_view::npos);
        forget_files();
    }
    const ReadOnlyFolder read_only;
    if (!read_only.made())
        GTEST_SKIP() << "the folder cannot be made read-only here (run as root on a file system "
                        "without the immutable flag)";
    EXPECT_FALSE(working_folder_is_writable());
    struct Case {
        const char* keys;
        int32_t status;
    };
    // Only Y goes on; N and Enter end the run, as the exit question's keys do; others wait.
    const Case cases[] = {{"y", 0}, {"Y", 0}, {"n", 1}, {"\r", 1}, {"xqN", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::VirtualTerminal screen;
        screen.type(c.keys);
        if (c.status == 0) {
            screen.press(Key::Escape);
            screen.type("y");
        }
        EXPECT_EQ(run(screen, {}), c.status);
        EXPECT_FALSE(screen.script_exhausted()) << screen.dump();
        const std::string_view out = screen.output();
        EXPECT_EQ(out.find(READ_ONLY_FOLDER_QUESTION), 0u) << out;
        EXPECT_EQ(out.find("Enter Track") != std::string_view::npos, c.status == 0);
        forget_files();
    }
}

TEST_F(StartUpTest, TheScreensAreDrawnInTheLocalesCharacterSet) {
    test::write_text("DORB.hlp", HELP_TEXT);
    test::write_text("DORB.trk", TRACK_TEXT);
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved != nullptr ? saved : "";
    for (const char* locale : {"C", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(locale);
        ::setenv("LC_ALL", locale, 1);
        test::VirtualTerminal screen;
        screen.press(Key::Escape);
        screen.type("y");
        EXPECT_EQ(run(screen, {}), 0);
        const std::string_view out = screen.output();
        const bool utf8 = locale[0] != 'C';
        EXPECT_EQ(out.find("\x1B(0q") != std::string_view::npos, !utf8);
        EXPECT_EQ(out.find("\u2500") != std::string_view::npos, utf8);
        EXPECT_EQ(screen.row(2).substr(0, 6), "\u2500\u2500");
        forget_files();
    }
    if (saved != nullptr)
        ::setenv("LC_ALL", before.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

class RaceFileTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        test::write_text("DORB.hlp", HELP_TEXT);
        test::write_text("DORB.trk", TRACK_TEXT);
    }
};

TEST_F(RaceFileTest, AFileThatCannotBeLoadedLeavesAnEmptyCardAndSaysWhy) {
    save_race("AQU34134.09");
    // The header alone: the file stops short before its entry.
    const std::string whole = test::read_text("AQU34134.09");
    test::write_text("SHORT.09", whole.substr(0, whole.find('\n') + 1));
    struct Case {
        const char* file;
        const char* message;
    };
    // A FIFO or a device would hang the program with the terminal raw: neither is read.
    ASSERT_EQ(::mkfifo("FIFO.09", 0600), 0);
    const Case cases[] = {{"NOSUCH.01", "<File Open Error>"},
                          {"SHORT.09", "<File Read Error>"},
                          {"FIFO.09", "<File Open Error>"},
                          {"/dev/zero", "<File Open Error>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::VirtualTerminal screen;
        screen.press(Key::Escape);
        screen.type("y");
        EXPECT_EQ(run(screen, {c.file}), 0);
        EXPECT_FALSE(screen.script_exhausted()) << screen.dump();
        EXPECT_NE(screen.output().find(c.message), std::string_view::npos);
        EXPECT_TRUE(RACE_CARD.TODAY_TRACK.blank());
        EXPECT_EQ(RACE_CARD.ENTRY_COUNT, card::MISSING);
        forget_files();
    }
}

TEST_F(RaceFileTest, ALoadedRaceKeepsItsNumberAndItsDataWhenEntered) {
    // The race comes from the file's contents, whatever its path; it is saved under its own name.
    std::filesystem::create_directory("older races");
    const std::string elsewhere = (std::filesystem::current_path() / "older races").string();
    const std::string absolute = elsewhere + "/AQU34134.09";
    for (const char* file : {"AQU34134.09", "older races/renamed", absolute.c_str()}) {
        SCOPED_TRACE(file);
        save_race(file);
        test::VirtualTerminal screen;
        screen.press(Key::Down, 2);  // the track screen, filled from the file
        screen.press(Key::Enter);
        screen.press(Key::Enter, 2);   // the race number as it stands, OK
        screen.press(Key::Escape, 2);  // from the race screen back to the race selection, and out
        screen.type("y");
        EXPECT_EQ(run(screen, {file}), 0);
        EXPECT_FALSE(screen.script_exhausted()) << screen.dump();
        EXPECT_NE(screen.output().find("Race  9"), std::string_view::npos);
        EXPECT_EQ(RACE_CARD.RACE_NUMBER, 9);
        EXPECT_EQ(RACE_CARD.TODAY_DISTANCE, 1320);
        EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 1);
        EXPECT_TRUE(util::same_text(RACE_CARD.ENTRY_NAME(1), "Alpha"));
        util::Text<card::RACE_FILE_NAME_LENGTH> saved_as;
        card::CONSTRUCT_FILE_NAME(saved_as);
        EXPECT_EQ(saved_as.view(), "AQU34134.09");
        forget_files();
    }
}

// Track and date as loaded, the race number as it stands, the race screen as loaded.
void enter_loaded_race(test::VirtualTerminal& screen) {
    screen.press(Key::Down, 2);
    screen.press(Key::Enter);
    screen.press(Key::Enter, 2);
    screen.press(Key::Enter, 6);
}

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(RaceFileTest, ALoadedRaceIsReviewedOnItsFieldScreen) {
    save_race("AQU34134.09", 3);
    test::VirtualTerminal screen;
    enter_loaded_race(screen);
    // Alpha opened, taken through its screens as they stand, and back to the field.
    screen.press(Key::Enter);
    screen.press(Key::Enter, 2);
    screen.press(Key::Down, 3);
    screen.press(Key::Enter);
    screen.press(Key::Enter, 2);
    // Bravo scratched, then the prediction, its pause, and out from the next race selection.
    screen.press(Key::Down);
    screen.type("sp");
    screen.press(Key::Enter);
    screen.press(Key::Escape);
    screen.type("y");
    EXPECT_EQ(run(screen, {"AQU34134.09"}), 0);
    EXPECT_FALSE(screen.script_exhausted()) << screen.dump();
    const std::string_view out = screen.output();
    const std::size_t alpha = out.find("Post Position # 1");
    ASSERT_NE(alpha, std::string_view::npos);
    EXPECT_GT(count_of(out.substr(0, alpha), "P Predict"), 0u);
    EXPECT_GT(count_of(out.substr(alpha), "P Predict"), 0u);
    EXPECT_EQ(out.find("Post Position # 2"), std::string_view::npos);
    EXPECT_NE(test::read_text("DORB.log").find("2.  <scratch>"), std::string::npos);
    EXPECT_NE(out.find("Enter Next Race Number..."), std::string_view::npos);
    // The scratched horse is left out of the saved race; the others stay.
    const std::string saved = test::read_text("AQU34134.09");
    EXPECT_EQ(saved.find("Bravo"), std::string::npos);
    EXPECT_NE(saved.find("Alpha"), std::string::npos);
    EXPECT_NE(saved.find("Charlie"), std::string::npos);
}

TEST_F(RaceFileTest, RestoredWorkResumesWithTheFirstHorseInsteadOfTheField) {
    save_race("DORB$DAT.tmp", 2);
    test::VirtualTerminal screen;
    enter_loaded_race(screen);
    screen.press(Key::Escape, 3);  // the first horse, the race screen, the race selection
    screen.type("y");
    EXPECT_EQ(run(screen, {"/RESTORE"}), 0);
    EXPECT_FALSE(screen.script_exhausted()) << screen.dump();
    EXPECT_NE(screen.output().find("Post Position # 1"), std::string_view::npos);
    EXPECT_EQ(screen.output().find("P Predict"), std::string_view::npos);
}

}  // namespace
}  // namespace dorb::driver
