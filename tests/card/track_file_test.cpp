/*
 * Checks the track list lookups and the packing of track codes, for the most part against a
 * DORB.trk that SetUp writes into a scratch directory. SetUp first closes any list left open, so
 * the next lookup opens the file just written. look_up then drives GET_TRACK_NAME and hands back
 * the status, the trimmed name and the code as the call left it. State set beforehand decides
 * where answers come from: TEMP asks for a scratch copy with names of 40 characters,
 * hold_track_list keeps the list as first read, and otherwise the file itself is searched, with
 * the latest track found remembered.
 */
#include "card/track_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "card/race_card.h"
#include "support/file_size_limit.h"
#include "support/scratch_directory.h"

namespace dorb::card {
namespace {

using dorb::test::read_text;
using dorb::test::ScratchDirectory;
using dorb::test::write_text;

// A lookup that reads the file returns at most 77 characters of a name, as the WID case below
// shows, so this one must come back whole. From the scratch copy it comes back cut to 40.
const std::string LONG_NAME(77, 'L');

class TrackFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ::unsetenv("TEMP");
        // The open list outlives a single lookup, so one opened by an earlier test would otherwise
        // keep answering here.
        close_track_list();
        // The lines differ in what a lookup must cope with: mixed-case spelling, a two-letter code
        // padded to three, a repeated code, a name of the greatest length, and a blank code, whose
        // line starts with four spaces (code and separator).
        write_text("DORB.trk",
                   "AQU Aqueduct\n"
                   "Bel Belmont Park\n"
                   "SA  Santa Anita Park\n"
                   "SA  A later line for SA\n"
                   "LNG " +
                       LONG_NAME +
                       "\n"
                       "    The blank track\n");
    }
    // Runs before the directory member is destroyed, so the list is closed while its file still
    // exists.
    void TearDown() override {
        close_track_list();
        ::unsetenv("TEMP");
    }

    // Looks code up with a name text of 80 characters.
    struct Found {
        // 0 for a track found, -1 for an unknown code or a missing file.
        int32_t status;
        std::string name;
        // A hit changes the code to the file's spelling; a miss leaves it as it was given.
        std::string code;
    };
    static Found look_up(const char* code) {
        util::Text<80> name;
        TrackCode text(code);
        // Neither outcome of a lookup, so a call that left the status alone could not pass for a
        // hit or a miss.
        int32_t status = -2;
        GET_TRACK_NAME(status, name, text);
        std::string n(name.view());
        // For a name of blanks alone the search gives npos, and npos + 1 wraps round to 0, so the
        // whole string goes.
        n.erase(n.find_last_not_of(' ') + 1);
        return {status, n, std::string(text.view())};
    }

    // Rewrites the reference file in place, so that an open descriptor sees the new lines.
    static void rewrite_in_place(const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text has reached the
        // file before the next lookup.
        std::ofstream("DORB.trk", std::ios::in | std::ios::out | std::ios::trunc) << text;
    }

    // Being a member, it is constructed before SetUp uses the relative name DORB.trk.
    ScratchDirectory directory;
};

TEST_F(TrackFile, AScratchCopyThatCannotBeWrittenWholeLeavesTheLookupsOnTheFileItself) {
    ::setenv("TEMP", std::filesystem::current_path().c_str(), 1);
    // A full scratch disk: the copy's writes fail only once its buffer goes out, after every
    // line seemed to be taken.
    Found first, later;
    {
        // The reference file has 177 bytes, more than the limit allows. The limit covers just the
        // two lookups and ends with the block.
        const test::FileSizeLimit full_disk(100);
        first = look_up("aqu");
        // A second lookup, for a line further down, shows that the fallback to the file holds
        // after the call that met the failure.
        later = look_up("SA");
    }
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.name, "Aqueduct");
    EXPECT_EQ(later.status, 0);
    EXPECT_EQ(later.name, "Santa Anita Park");
}

// A code is read as a number in base 256, first character highest: AQU is 65 * 65536 + 81 * 256 +
// 85 = 4280661.
TEST(TrackCodes, PackAndUnpack) {
    struct Case {
        const char* code;
        int32_t id;
    };
    // Three blanks give -1 and not the 2105376 their bytes would make. Bytes above 0x7F count as
    // positive (0xAB is 171), and a leading zero byte adds nothing.
    const Case cases[] = {{"   ", -1},
                          {"AQU", 4280661},
                          {"SA ", (('S' * 256) + 'A') * 256 + ' '},
                          {"\xAB\xFF\x01", (0xAB * 256 + 0xFF) * 256 + 1},
                          {"  A", (32 * 256 + 32) * 256 + 'A'},
                          {"\0  ", 32 * 256 + 32}};
    for (const Case& c : cases) {
        int32_t id = 0;
        // The length is passed explicitly because the last code begins with a zero byte, at which
        // a plain C string would end.
        GET_TRACK_ID(id, util::TextView(c.code, TRACK_LENGTH));
        EXPECT_EQ(id, c.id) << c.code;
        // Filled beforehand, so unpacking has to replace all three characters; for -1 it must put
        // back three blanks.
        TrackCode back("xyz");
        GET_TRACK_CODE(id, back);
        EXPECT_EQ(back, TrackCode(util::TextView(c.code, TRACK_LENGTH)));
    }
    // Codes of other lengths are packed the same way.
    const Case others[] = {{"", -1}, {"  ", -1}, {"SA", 'S' * 256 + 'A'}, {"AQUX", 0x41515558}};
    // Here the length comes from the string itself. SA without its padding is 83 * 256 + 65 =
    // 21313, so it differs from the number for "SA " above, and four characters fill all 32 bits.
    for (const Case& c : others) {
        int32_t id = 0;
        GET_TRACK_ID(id, c.code);
        EXPECT_EQ(id, c.id) << c.code;
    }
}

TEST_F(TrackFile, CheckReportsAMissingFileByName) {
    util::Text<12> name("untouched");
    int32_t status = -2;
    CHECK_TRACK_FILE(status, name);
    EXPECT_EQ(status, 0);
    // When the file is there the name keeps its old text, here padded with blanks to the 12
    // characters of its type.
    EXPECT_EQ(name.view(), "untouched   ");

    std::filesystem::remove("DORB.trk");
    CHECK_TRACK_FILE(status, name);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(name.view(), "DORB.trk    ");
    // No lookup has run yet in this test, so this one has to open the missing file; it reports the
    // same -1 as an unknown code.
    EXPECT_EQ(look_up("AQU").status, -1);
}

TEST_F(TrackFile, LooksUpWithoutRegardToCaseAndReturnsTheFileSpelling) {
    struct Case {
        const char* code;
        int32_t status;
        const char* name;
        const char* code_after;
    };
    const Case cases[] = {
        // First, right after the list is opened: searched like any other, not remembered.
        {"   ", 0, "The blank track", "   "},
        {"aqu", 0, "Aqueduct", "AQU"},
        {"BEL", 0, "Belmont Park", "Bel"},
        {"sa", 0, "Santa Anita Park", "SA "},  // the first matching line wins
        {"xyz", -1, "?? <Unknown Track> ??", "xyz"},
        {"LNG", 0, LONG_NAME.c_str(), "LNG"},  // 77 characters read straight from the file
    };
    // The list stays open from one case to the next, so the order of the table matters: the blank
    // code must come first to meet a list that has answered nothing yet.
    for (const Case& c : cases) {
        const Found found = look_up(c.code);
        EXPECT_EQ(found.status, c.status) << c.code;
        EXPECT_EQ(found.name, c.name) << c.code;
        EXPECT_EQ(found.code, c.code_after) << c.code;
    }
}

// The list is searched in blocks of 16 KiB: lines that cross a block's end, a line longer than a
// block (only its start is a line; what follows in it is not), line ends with a carriage return.
TEST_F(TrackFile, LinesAcrossAndBeyondTheSearchBlocksAreReadAsRecords) {
    std::string list = "CRL Carriage return\r\n";
    for (int n = 100; n < 1000; ++n)  // about 26 KB
        list += std::to_string(n) + " Filler line number " + std::to_string(n) + "\n";
    // The block that holds this line from its start ends just before "ZZZ".
    list += "WID " + std::string(16 * 1024 - 4, 'W') + "ZZZ Inside a long line\n";
    // Shows that the search picks up again at the next real line once the tail of the long one is
    // skipped. The carriage return must not become part of the name.
    list += "AFT After the long line\r\n";
    list += "END The last line, without a line end";
    write_text("DORB.trk", list);
    // Has to follow the writing of the new list, because a held list does not take in later
    // changes.
    hold_track_list();
    struct Case {
        const char* code;
        int32_t status;
        std::string name;
    };
    const Case cases[] = {
        {"CRL", 0, "Carriage return"},
        {"999", 0, "Filler line number 999"},  // in the second block
        {"WID", 0, std::string(77, 'W')},
        {"ZZZ", -1, "?? <Unknown Track> ??"},
        {"AFT", 0, "After the long line"},
        {"END", 0, "The last line, without a line end"},
    };
    for (const Case& c : cases) {
        const Found found = look_up(c.code);
        EXPECT_EQ(found.status, c.status) << c.code;
        EXPECT_EQ(found.name, c.name) << c.code;
    }
}

TEST_F(TrackFile, TheSameAbbreviationAgainIsAnsweredWithoutReadingTheFile) {
    EXPECT_EQ(look_up("AQU").name, "Aqueduct");
    rewrite_in_place("AQU Aqueduct renamed\nBEL Belmont Park\n");
    // The lower-case code matches the remembered answer too, so the rewritten file is not
    // consulted.
    EXPECT_EQ(look_up("aqu").name, "Aqueduct");
    EXPECT_EQ(look_up("BEL").name, "Belmont Park");
    // The lookup of BEL took the place of the remembered AQU, which is therefore read again, now
    // from the new lines.
    EXPECT_EQ(look_up("AQU").name, "Aqueduct renamed");
}

// Held, the list is the one read first, for tracks not asked for before the change too.
TEST_F(TrackFile, AHeldListKeepsItsAnswersThoughTheFileChanges) {
    hold_track_list();
    EXPECT_EQ(look_up("AQU").name, "Aqueduct");
    EXPECT_EQ(look_up("XYZ").status, -1);
    // The new text has no line for BEL and does have one for XYZ, so the three answers below can
    // come only from the held list.
    rewrite_in_place("AQU Aqueduct renamed\nXYZ Newly listed\n");
    EXPECT_EQ(look_up("Bel").name, "Belmont Park");
    EXPECT_EQ(look_up("AQU").name, "Aqueduct");
    EXPECT_EQ(look_up("XYZ").status, -1);
}

TEST_F(TrackFile, WithTempSetTheListIsSearchedInAScratchCopyOfFortyCharacterNames) {
    std::filesystem::create_directory("tmp");
    const std::string temp = (directory.path() / "tmp").string();  // no trailing separator
    ::setenv("TEMP", temp.c_str(), 1);
    // The first lookup makes the copy, and the copy's shorter records cut the 77 characters to 40.
    EXPECT_EQ(look_up("LNG").name, LONG_NAME.substr(0, 40));
    // The copy vanished from TEMP at once, and later changes to the file are not seen.
    EXPECT_TRUE(std::filesystem::is_empty("tmp"));
    rewrite_in_place("AQU Aqueduct renamed\n");
    // AQU was not asked for before the rewrite, so this answer comes from the copy and not from a
    // remembered lookup.
    EXPECT_EQ(look_up("AQU").name, "Aqueduct");
}

TEST_F(TrackFile, AnswersKeptFromTheCopyStayRightForMoreTracksThanAreKept) {
    std::string list;
    for (int n = 0; n < 40; ++n)
        list += "T" + std::to_string(10 + n) + " Track " + std::to_string(n) + "\n";
    write_text("DORB.trk", list);
    std::filesystem::create_directory("tmp");
    ::setenv("TEMP", (directory.path() / "tmp").c_str(), 1);
    // Steps of 1, 2 and 3 ask for 40, 20 and 14 of the tracks, so kept answers are reused and
    // replaced in a different pattern each round.
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 40; n += 1 + round) {
            const std::string code = "t" + std::to_string(10 + n);
            const Found found = look_up(code.c_str());
            EXPECT_EQ(found.status, 0) << code;
            EXPECT_EQ(found.name, "Track " + std::to_string(n)) << code;
            EXPECT_EQ(found.code, "T" + std::to_string(10 + n));
            // A miss after each hit must not pick up a kept name, nor disturb the lookup that
            // follows it.
            const Found missing = look_up("ZZZ");
            EXPECT_EQ(missing.status, -1);
            EXPECT_EQ(missing.name, UNKNOWN_TRACK);
        }
    }
}

TEST_F(TrackFile, AnExistingFileOrLinkAtTheScratchNameIsNeitherFollowedNorOverwritten) {
    // TEMP ends in a separator here and has none in the tests above, so both forms are covered.
    std::filesystem::create_directory("tmp");
    ::setenv("TEMP", (directory.path() / "tmp/").c_str(), 1);
    write_text("victim", "precious\n");
    // Takes the scratch name of each unit number from T$01.tmp on, so that no unit is left with
    // which a copy could be made. Odd numbers become links to the victim, even ones plain files.
    for (int unit = 1; unit <= util::MAX_UNITS; ++unit) {
        const std::string number = (unit < 10 ? "0" : "") + std::to_string(unit);
        const std::filesystem::path base = directory.path() / "tmp";
        if (unit % 2) {
            std::filesystem::create_symlink(directory.path() / "victim",
                                            base / ("T$" + number + ".tmp"));
        } else {
            write_text(base / ("T$" + number + ".tmp"), "someone else's\n");
        }
    }
    // The lookup falls back to the reference file itself: full-length names.
    EXPECT_EQ(look_up("LNG").name, LONG_NAME);
    EXPECT_EQ(read_text("victim"), "precious\n");
    // The link itself must survive as well: had it been deleted and replaced by a file, the victim
    // would still be intact.
    EXPECT_TRUE(std::filesystem::is_symlink("tmp/T$01.tmp"));
    EXPECT_EQ(read_text("tmp/T$02.tmp"), "someone else's\n");
}

TEST_F(TrackFile, ShippedListHoldsTheBestKnownTracksInTheRecordLayout) {
    // Replaces the fixture's list before the first lookup has opened it.
    std::filesystem::copy_file(std::filesystem::path(DORB_SOURCE_DIR) / "data/DORB.trk", "DORB.trk",
                               std::filesystem::copy_options::overwrite_existing);
    std::ifstream in("DORB.trk", std::ios::binary);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        SCOPED_TRACE(line);
        // Stops the test on a shorter line, since the checks below index up to line[4]: three
        // characters of code, a blank and at least one of the name.
        ASSERT_GE(line.size(), 5u);
        // Names of at most 35 characters also fit the 40 of the scratch copy, so they read the
        // same from either source.
        EXPECT_LE(line.size(), 4u + 35u);
        EXPECT_NE(line[0], ' ');
        EXPECT_EQ(line[3], ' ');
        EXPECT_NE(line[4], ' ');
        // A carriage return at the line's end would stay in the text and fail here.
        for (char ch : line) EXPECT_TRUE(ch >= ' ' && ch <= '~');
    }
    EXPECT_GE(lines, 60);
    const std::pair<const char*, const char*> known[] = {
        {"AQU", "Aqueduct"},       {"BEL", "Belmont Park"},  {"SAR", "Saratoga"},
        {"CD", "Churchill Downs"}, {"KEE", "Keeneland"},     {"SA", "Santa Anita Park"},
        {"DMR", "Del Mar"},        {"GP", "Gulfstream Park"}};
    for (const auto& [code, name] : known) EXPECT_EQ(look_up(code).name, name) << code;
}

}  // namespace
}  // namespace dorb::card
