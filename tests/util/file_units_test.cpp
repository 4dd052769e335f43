/*
 * Drives the numbered file units through opening, reading, writing, rewinding and closing, and
 * checks what is left on disk. The tests plant files with plain streams in a temporary directory,
 * act through a unit, then compare bytes and directory listing. Units are state shared by the
 * whole program and addressed from 1 to MAX_UNITS, so a unit must be closed before its number is
 * opened again. Output may wait in a buffer, which is why a failure can surface at the flush or
 * close. A replacement shows under its name after close_file, or after commit while a ReplaceBatch
 * is alive.
 */
#include "util/file_units.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_size_limit.h"

namespace dorb::util {
namespace {

namespace fs = std::filesystem;

// Goes through a string_view, which does not own its characters. A temporary such as path("in")
// lives to the end of the full expression, long enough for the call it is passed to, but the
// result must not be kept longer.
TextView text(const std::string& s) {
    return std::string_view(s);
}

// Gives a test its own directory and closes the units after it, so tests can reuse the same file
// names and unit numbers.
class FileUnits : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/dorb-units-XXXXXX";
        // A fatal failure here skips the test body, which would otherwise run with an empty dir_
        // and put its files in the working directory.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Units outlive the fixture object. Closing them here also covers a test that an ASSERT
        // ended early, and comes before the directory they write to is removed.
        close_all_files();
        fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Rewrites an existing file in place instead of making a new one. The temporary stream is
    // flushed and closed at the end of the statement, so the bytes are there for the next line.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, so a test that must tell absent from empty has to
    // use names() or an existence check.
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Sorted because a directory iterator has no defined order. The full listing also exposes any
    // working file that a replacement or scratch unit left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir_)) found.push_back(e.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

// Reads every record of a file, trimmed to its own length.
std::vector<std::string> read_all(int32_t unit) {
    std::vector<std::string> lines;
    Text<20> record;
    int32_t length = 0;
    IoStatus status;
    // A record is padded with blanks to 20 characters, while length is that of the line in the
    // file and may exceed 20. For "one" the length 3 cuts the padding off; for a line of 10000 the
    // minimum keeps the cut inside the record.
    while ((status = read_record(unit, record, length)) == IoStatus::ok)
        lines.emplace_back(record.view().substr(0, std::min<std::size_t>(length, record.size())));
    // An error ends the loop as well, so this tells a true end of file from a failed read.
    EXPECT_EQ(status, IoStatus::end_of_file);
    return lines;
}

// A line runs to its line feed and loses one carriage return just before it. "\n\n" is two empty
// lines and not three, as nothing follows the last line feed.
TEST_F(FileUnits, ReadsLinesWithAnyEnding) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},  // a last line without a line end is still a line
        {"\n\n", {"", ""}},
        {"a\rb\n", {"a\rb"}},
        {"\r\n\r\nx\r\r\n", {"", "", "x\r"}},  // only the last carriage return is line end
    };
    // Unit 1 serves all the cases, so each close must free it for the next open.
    for (const Case& c : cases) {
        put("in", c.bytes);
        ASSERT_EQ(open_file(1, text(path("in")), FileMode::read_existing), IoStatus::ok);
        EXPECT_EQ(read_all(1), c.lines) << c.bytes;
        EXPECT_EQ(close_file(1), IoStatus::ok);
    }
}

TEST_F(FileUnits, LongLinesAreReadWholeAndCut) {
    put("in", std::string(10000, 'x') + "\r\nnext");
    ASSERT_EQ(open_file(1, text(path("in")), FileMode::read_existing), IoStatus::ok);
    Text<20> record;
    int32_t length = 0;
    ASSERT_EQ(read_record(1, record, length), IoStatus::ok);
    // The length is that of the whole line even though 20 characters were kept, which lets a
    // caller notice the cut. The next read starts at "next", so the unread part of the long line
    // was skipped.
    EXPECT_EQ(length, 10000);
    EXPECT_EQ(record.view(), std::string(20, 'x'));
    ASSERT_EQ(read_record(1, record, length), IoStatus::ok);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(record.view(), "next                ");
    EXPECT_EQ(read_record(1, record, length), IoStatus::end_of_file);
    // At the end the record is blanked and does not keep "next", and asking again gives the same
    // answer.
    EXPECT_TRUE(record.blank());
    EXPECT_EQ(read_record(1, record, length), IoStatus::end_of_file);
}

TEST_F(FileUnits, TheRestOfAFileIsReadUpToTheBuffer) {
    put("in", "one\ntwo\nthree");
    ASSERT_EQ(open_file(1, text(path("in")), FileMode::read_existing), IoStatus::ok);
    Text<20> record;
    int32_t length = 0;
    ASSERT_EQ(read_record(1, record, length), IoStatus::ok);
    // What the unit holds already comes first, then the file.
    std::array<char, 6> buffer{};
    std::size_t size = 0;
    ASSERT_EQ(read_rest(1, buffer, size), IoStatus::ok);
    // After "one\n" 9 of the 13 bytes are left: the buffer of 6 takes "two\nth", then "ree" fills
    // only 3. Line ends are kept as plain bytes here.
    EXPECT_EQ(std::string(buffer.data(), size), "two\nth");
    ASSERT_EQ(read_rest(1, buffer, size), IoStatus::ok);
    EXPECT_EQ(std::string(buffer.data(), size), "ree");
    ASSERT_EQ(read_rest(1, buffer, size), IoStatus::ok);
    // The end shows as ok with size 0, not as end_of_file as in read_record, so a loop over
    // read_rest must stop on the size.
    EXPECT_EQ(size, 0U);
    EXPECT_EQ(read_rest(2, buffer, size), IoStatus::error);
}

TEST_F(FileUnits, AFileOpenedToReadKeepsTheSizeItsOpenFound) {
    put("race", "12345");
    ASSERT_EQ(open_file(1, text(path("race")), FileMode::read_existing), IoStatus::ok);
    // put rewrites the very file the unit has open, so its real size is now 10 while the unit
    // still answers 5.
    put("race", "1234567890");  // grows while open
    EXPECT_EQ(size_when_opened(1), 5);
    ASSERT_EQ(open_file(2, text(path("new")), FileMode::truncate_create), IoStatus::ok);
    // A unit opened for writing has no such size; it answers -1, the same as a unit that is not
    // open.
    EXPECT_EQ(size_when_opened(2), -1);
    EXPECT_EQ(size_when_opened(3), -1);  // not open
}

TEST_F(FileUnits, WriteReplaceKeepsTheOldFileUntilClosed) {
    put("race", "old\n");
    // The trailing blanks are not part of the name: the file replaced is "race", as the listing at
    // the end confirms.
    ASSERT_EQ(open_file(1, text(path("race") + "   "), FileMode::write_replace), IoStatus::ok);
    EXPECT_EQ(write_record(1, "new"), IoStatus::ok);
    EXPECT_EQ(write_record(1, text(std::string(5000, 'y'))), IoStatus::ok);
    EXPECT_EQ(get("race"), "old\n");
    EXPECT_EQ(close_file(1), IoStatus::ok);
    EXPECT_EQ(get("race"), "new\n" + std::string(5000, 'y') + "\n");
    EXPECT_EQ(names(), std::vector<std::string>{"race"});
}

TEST_F(FileUnits, DiscardedReplacementLeavesTheOldFile) {
    put("race", "old\n");
    ASSERT_EQ(open_file(1, text(path("race")), FileMode::write_replace), IoStatus::ok);
    EXPECT_EQ(write_record(1, "new"), IoStatus::ok);
    // With true, closing a replacement drops the new contents, and doing so on request counts as
    // success. On a unit opened to read, the same flag deletes the file.
    EXPECT_EQ(close_file(1, true), IoStatus::ok);
    EXPECT_EQ(get("race"), "old\n");

    // An unfinished replacement at exit is discarded too.
    ASSERT_EQ(open_file(2, text(path("race")), FileMode::write_replace), IoStatus::ok);
    EXPECT_EQ(write_record(2, "half"), IoStatus::ok);
    close_all_files();
    EXPECT_EQ(get("race"), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"race"});
}

TEST_F(FileUnits, FailedReplacementIsReportedAndLeavesTheOldFile) {
    put("race", "old\n");
    ASSERT_EQ(open_file(1, text(path("race")), FileMode::write_replace), IoStatus::ok);
    // Writes past the file size limit fail with EFBIG instead of raising SIGXFSZ.
    IoStatus status = IoStatus::ok;
    IoStatus closed = IoStatus::ok;
    {
        // 50 records of 201 bytes come to 10050, well past the limit of 1024. The scope ends the
        // limit before the checks below, but the close stays inside it so that it meets the same
        // failure.
        const test::FileSizeLimit full_disk(1024);
        for (int i = 0; i < 50 && status == IoStatus::ok; ++i)
            status = write_record(1, text(std::string(200, 'z')));
        closed = close_file(1);
    }
    EXPECT_EQ(status, IoStatus::error);
    // The close reports the failure too, so a caller that checks just the close still learns that
    // the file was not replaced.
    EXPECT_EQ(closed, IoStatus::error);
    EXPECT_EQ(get("race"), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"race"});
}

TEST_F(FileUnits, ReplacementThatCannotBeRenamedIsReported) {
    // A file cannot be renamed over a directory, so the writes succeed and the failure comes at
    // the last step of the close. The working file must be gone even then.
    fs::create_directory(path("race"));
    ASSERT_EQ(open_file(1, text(path("race")), FileMode::write_replace), IoStatus::ok);
    EXPECT_EQ(write_record(1, "new"), IoStatus::ok);
    EXPECT_EQ(close_file(1), IoStatus::error);
    EXPECT_TRUE(fs::is_directory(path("race")));
    EXPECT_EQ(names(), std::vector<std::string>{"race"});
}

TEST_F(FileUnits, ABatchReplacesItsFilesTogetherOnCommit) {
    put("one", "old one\n");
    fs::create_directory(path("three"));  // cannot be replaced: the others still are
    {
        // While the batch lives, closing a replacement hands it over unrenamed. That is why unit 1
        // is free again for each name while "one" keeps its old text and "two" does not exist yet.
        ReplaceBatch batch;
        for (const char* name : {"one", "two", "three"}) {
            ASSERT_EQ(open_file(1, text(path(name)), FileMode::write_replace), IoStatus::ok);
            EXPECT_EQ(write_record(1, text(std::string("new ") + name)), IoStatus::ok);
            EXPECT_EQ(close_file(1), IoStatus::ok);
        }
        EXPECT_EQ(batch.size(), 3u);
        EXPECT_EQ(get("one"), "old one\n");
        EXPECT_FALSE(fs::exists(path("two")));
        // One failure makes the whole commit return false, yet the others stay replaced. A caller
        // has to ask committed(i) and error(i), indexed in the order the files were added, to
        // learn which.
        EXPECT_FALSE(batch.commit());
        EXPECT_TRUE(batch.committed(0));
        EXPECT_TRUE(batch.committed(1));
        EXPECT_FALSE(batch.committed(2));
        EXPECT_EQ(batch.error(0), 0);
        EXPECT_EQ(batch.error(2), EISDIR);
    }
    // Checked after the batch has ended: its destructor leaves committed files in place.
    EXPECT_EQ(get("one"), "new one\n");
    EXPECT_EQ(get("two"), "new two\n");
    EXPECT_TRUE(fs::is_directory(path("three")));
    EXPECT_EQ(names(), (std::vector<std::string>{"one", "three", "two"}));

    // Once the batch is gone, a replacement is committed on its own again.
    ASSERT_EQ(open_file(1, text(path("one")), FileMode::write_replace), IoStatus::ok);
    EXPECT_EQ(write_record(1, "alone"), IoStatus::ok);
    EXPECT_EQ(close_file(1), IoStatus::ok);
    EXPECT_EQ(get("one"), "alone\n");
}

TEST_F(FileUnits, ABatchHoldsFewFilesOpenWhateverItsSize) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // Lowers only the soft limit, which the process may raise again without privilege. The 32
    // above MAX_OPEN leave room for descriptors the batch does not hold, such as the standard
    // streams and the unit in use.
    const rlimit low{ReplaceBatch::MAX_OPEN + 32, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // Four full loads of MAX_OPEN and 3 over, so the batch has to give up descriptors several
    // times and also commit a partial load.
    constexpr std::size_t FILES = 4 * ReplaceBatch::MAX_OPEN + 3;
    ReplaceBatch batch;
    for (std::size_t i = 0; i < FILES; ++i) {
        ASSERT_EQ(open_file(1, text(path("race" + std::to_string(i))), FileMode::write_replace),
                  IoStatus::ok)
            << i;
        EXPECT_EQ(write_record(1, "new"), IoStatus::ok);
        EXPECT_EQ(close_file(1), IoStatus::ok);
    }
    // Kept in a variable so that the old limit is back before the checks, which open files
    // themselves.
    const bool committed = batch.commit();
    ::setrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_TRUE(committed);
    EXPECT_EQ(batch.size(), FILES);
    EXPECT_EQ(names().size(), FILES);
    EXPECT_EQ(get("race" + std::to_string(FILES - 1)), "new\n");
}

TEST_F(FileUnits, ABatchNeverCommittedLeavesTheOldFiles) {
    put("one", "old\n");
    {
        // The batch ends without a commit, which discards both replacements: "one" keeps its text
        // and "two" never appears.
        ReplaceBatch batch;
        for (const char* name : {"one", "two"}) {
            ASSERT_EQ(open_file(1, text(path(name)), FileMode::write_replace), IoStatus::ok);
            EXPECT_EQ(write_record(1, "new"), IoStatus::ok);
            EXPECT_EQ(close_file(1), IoStatus::ok);
        }
    }
    EXPECT_EQ(get("one"), "old\n");
    EXPECT_EQ(names(), std::vector<std::string>{"one"});
}

TEST_F(FileUnits, LostWritesAreReportedOnClose) {
    // Linux's /dev/full fails writes with ENOSPC. The record is accepted first and the loss shows
    // when the close flushes it, so the result of close_file must not be ignored.
    ASSERT_EQ(open_file(1, "/dev/full", FileMode::truncate_create), IoStatus::ok);
    EXPECT_EQ(write_record(1, "lost"), IoStatus::ok);  // still in the buffer
    EXPECT_EQ(close_file(1), IoStatus::error);
}

TEST_F(FileUnits, OnlyRegularFilesAreReadAndNoOpenWaits) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    // A plain open of a FIFO for reading waits for a writer, and /dev/zero has no end. Each must
    // be refused at once, with the unit left free.
    for (const std::string& name : {path("fifo"), path("folder"), std::string("/dev/zero")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(open_file(1, text(name), FileMode::read_existing), IoStatus::error);
        EXPECT_FALSE(unit_is_open(1));
    }
    // A FIFO nobody reads would block an open for writing.
    EXPECT_EQ(open_file(1, text(path("fifo")), FileMode::append_create), IoStatus::error);
    EXPECT_EQ(open_file(1, text(path("fifo")), FileMode::truncate_create), IoStatus::error);
}

TEST_F(FileUnits, AppendAndTruncate) {
    put("log", "first\n");
    ASSERT_EQ(open_file(1, text(path("log")), FileMode::append_create), IoStatus::ok);
    EXPECT_EQ(write_record(1, "second"), IoStatus::ok);
    EXPECT_EQ(close_file(1), IoStatus::ok);
    EXPECT_EQ(get("log"), "first\nsecond\n");
    ASSERT_EQ(open_file(1, text(path("log")), FileMode::truncate_create), IoStatus::ok);
    EXPECT_EQ(write_record(1, "only"), IoStatus::ok);
    EXPECT_EQ(close_file(1), IoStatus::ok);
    EXPECT_EQ(get("log"), "only\n");
    ASSERT_EQ(open_file(1, text(path("new")), FileMode::append_create), IoStatus::ok);
    EXPECT_EQ(close_file(1), IoStatus::ok);
    EXPECT_EQ(get("new"), "");
}

TEST_F(FileUnits, ScratchFileVanishesAndReadsBackWhatWasWritten) {
    ASSERT_EQ(open_file(1, text(path("copy")), FileMode::scratch), IoStatus::ok);
    // The name is gone while the unit is still open; from here the contents are reachable only
    // through the unit.
    EXPECT_FALSE(file_exists(text(path("copy"))));
    for (const char* line : {"alpha", "beta", "gamma"})
        EXPECT_EQ(write_record(1, line), IoStatus::ok);
    // Rewinding turns the unit from writing to reading, and lines still in the buffer must be
    // readable afterwards.
    ASSERT_EQ(rewind_file(1), IoStatus::ok);
    EXPECT_EQ(read_all(1), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    // A second rewind works from end of file, so the contents can be read any number of times.
    ASSERT_EQ(rewind_file(1), IoStatus::ok);
    EXPECT_EQ(read_all(1).size(), 3u);
    EXPECT_EQ(close_file(1), IoStatus::ok);
    EXPECT_TRUE(names().empty());
}

TEST_F(FileUnits, ScratchNeverTakesOverAnExistingNameOrLink) {
    put("taken", "keep\n");
    EXPECT_EQ(open_file(1, text(path("taken")), FileMode::scratch), IoStatus::error);
    EXPECT_EQ(get("taken"), "keep\n");

    fs::create_symlink(path("taken"), path("link"));
    fs::create_symlink(path("elsewhere"), path("dangling"));
    EXPECT_EQ(open_file(1, text(path("link")), FileMode::scratch), IoStatus::error);
    // The dangling link matters because a check that follows links would find nothing there, and
    // creating through it would make "elsewhere" outside the name asked for.
    EXPECT_EQ(open_file(1, text(path("dangling")), FileMode::scratch), IoStatus::error);
    EXPECT_EQ(get("taken"), "keep\n");
    EXPECT_FALSE(fs::exists(path("elsewhere")));
    EXPECT_FALSE(unit_is_open(1));
}

TEST_F(FileUnits, DeleteOnCloseRemovesTheFile) {
    put("backup", "x\n");
    ASSERT_EQ(open_file(1, text(path("backup")), FileMode::read_existing), IoStatus::ok);
    EXPECT_EQ(close_file(1, true), IoStatus::ok);
    EXPECT_FALSE(file_exists(text(path("backup"))));
}

TEST_F(FileUnits, ExistenceAndOpeningTakeTheNameWithoutTrailingBlanks) {
    put("here", "");
    EXPECT_TRUE(file_exists(text(path("here") + "    ")));
    EXPECT_FALSE(file_exists(text(path("absent"))));
    // A name of blanks only is empty once trimmed, so it neither exists nor can be opened.
    EXPECT_FALSE(file_exists("    "));
    EXPECT_EQ(open_file(1, text(path("absent")), FileMode::read_existing), IoStatus::error);
    EXPECT_EQ(open_file(1, "   ", FileMode::truncate_create), IoStatus::error);
    EXPECT_FALSE(unit_is_open(1));
}

TEST_F(FileUnits, OperationsCheckTheUnitAndItsMode) {
    put("in", "a\n");
    Text<4> record;
    int32_t length = 0;
    EXPECT_EQ(read_record(3, record, length), IoStatus::error);  // nothing open
    // Units start at 1, so 0 and MAX_UNITS + 1 are the nearest numbers out of range on either
    // side.
    EXPECT_EQ(write_record(0, "x"), IoStatus::error);
    EXPECT_EQ(close_file(MAX_UNITS + 1), IoStatus::error);
    ASSERT_EQ(open_file(1, text(path("in")), FileMode::read_existing), IoStatus::ok);
    EXPECT_EQ(open_file(1, text(path("in")), FileMode::read_existing),
              IoStatus::error);  // already open
    EXPECT_EQ(write_record(1, "x"), IoStatus::error);
    ASSERT_EQ(open_file(2, text(path("out")), FileMode::truncate_create), IoStatus::ok);
    EXPECT_EQ(read_record(2, record, length), IoStatus::error);
    // Rewinding is refused on a truncate_create unit, unlike a scratch unit, which is written and
    // then read.
    EXPECT_EQ(rewind_file(2), IoStatus::error);
    EXPECT_EQ(get("in"), "a\n");
}

TEST_F(FileUnits, NextAvailableUnitIsTheSmallestFreeOne) {
    put("in", "");
    int32_t unit = 0;
    NEXT_AVAILABLE_UNIT(unit);
    EXPECT_EQ(unit, 1);
    ASSERT_EQ(open_file(1, text(path("in")), FileMode::read_existing), IoStatus::ok);
    ASSERT_EQ(open_file(2, text(path("in")), FileMode::read_existing), IoStatus::ok);
    NEXT_AVAILABLE_UNIT(unit);
    EXPECT_EQ(unit, 3);
    ASSERT_EQ(close_file(1), IoStatus::ok);
    NEXT_AVAILABLE_UNIT(unit);
    EXPECT_EQ(unit, 1);

    // Unit 2 is still open from above and is skipped; the loop takes the rest until none is free.
    for (int32_t u = 1; u <= MAX_UNITS; ++u) {
        if (unit_is_open(u)) continue;
        ASSERT_EQ(open_file(u, text(path("in")), FileMode::read_existing), IoStatus::ok);
    }
    NEXT_AVAILABLE_UNIT(unit);
    // With no unit free the answer is one past the last, not an error. The open that follows
    // refuses it, so a caller must check that result.
    EXPECT_EQ(unit, MAX_UNITS + 1);
    EXPECT_EQ(open_file(unit, text(path("in")), FileMode::read_existing), IoStatus::error);
}

TEST_F(FileUnits, StandardOutputStaysOpenAfterClose) {
    ASSERT_EQ(open_standard_output(1), IoStatus::ok);
    EXPECT_EQ(close_file(1, true), IoStatus::ok);
    // F_GETFD gives -1 on a closed descriptor. The delete flag passed to the close does no harm to
    // standard output either.
    EXPECT_NE(fcntl(STDOUT_FILENO, F_GETFD), -1);
}

// Its buffer is one for the program: a second unit cannot share it.
TEST_F(FileUnits, OneUnitAtATimeHoldsStandardOutput) {
    ASSERT_EQ(open_standard_output(1), IoStatus::ok);
    EXPECT_EQ(open_standard_output(2), IoStatus::error);
    // The refused open must leave unit 2 free, as it is opened below once unit 1 lets go.
    EXPECT_FALSE(unit_is_open(2));
    ASSERT_EQ(close_file(1), IoStatus::ok);
    ASSERT_EQ(open_standard_output(2), IoStatus::ok);
    EXPECT_EQ(close_file(2), IoStatus::ok);
}

// Records made in the buffer itself go out between the written ones, in order, however often
// the buffer fills.
TEST_F(FileUnits, RecordsMadeInPlaceGoOutInOrder) {
    ASSERT_EQ(open_file(1, text(path("out")), FileMode::truncate_create), IoStatus::ok);
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        // Records are 42 to 44 bytes, 13090 in all. The mix of lengths makes them meet the end of
        // the buffer at varying places.
        const std::string record = std::to_string(i) + std::string(40, 'x') + "\n";
        if (i % 3 == 0) {
            // write_record adds the line feed itself, so it is cut off here; a record made in
            // place has to bring its own.
            ASSERT_EQ(write_record(1, text(record.substr(0, record.size() - 1))), IoStatus::ok);
        } else {
            // The span may be larger than asked for. Nothing counts as written until add_written
            // gives the number of bytes filled, so that call must follow the copy.
            const std::span<char> room = write_space(1, record.size());
            ASSERT_GE(room.size(), record.size());
            record.copy(room.data(), record.size());
            ASSERT_EQ(add_written(1, record.size()), IoStatus::ok);
        }
        expected += record;
    }
    ASSERT_EQ(close_file(1), IoStatus::ok);
    EXPECT_EQ(get("out"), expected);
}

TEST_F(FileUnits, NoRoomToWriteInPlaceWhereNothingCanBeWritten) {
    put("in", "text\n");
    ASSERT_EQ(open_file(1, text(path("in")), FileMode::read_existing), IoStatus::ok);
    EXPECT_TRUE(write_space(1, 1).empty());
    EXPECT_EQ(add_written(1, 1), IoStatus::error);
    EXPECT_TRUE(write_space(2, 1).empty());  // not open
    ASSERT_EQ(open_file(2, text(path("out")), FileMode::truncate_create), IoStatus::ok);
    // A request that cannot be met gives an empty span, not a shorter one, and does not spoil the
    // unit: the next request succeeds.
    EXPECT_TRUE(write_space(2, 1 << 20).empty());  // larger than any buffer
    const std::span<char> room = write_space(2, 1);
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(add_written(2, room.size() + 1), IoStatus::error);  // more than it gave
    // Once a write has failed, nothing more is taken.
    ASSERT_EQ(open_file(3, "/dev/full", FileMode::truncate_create), IoStatus::ok);
    // The contents of the room do not matter here, as the device refuses them; the call only puts
    // bytes in the buffer for the flush to lose.
    ASSERT_EQ(add_written(3, write_space(3, 10).size()), IoStatus::ok);
    EXPECT_EQ(flush_file(3), IoStatus::error);
    EXPECT_TRUE(write_space(3, 1).empty());
    // The failure stays with the unit after the flush reported it, and the close reports it again.
    EXPECT_EQ(close_file(3), IoStatus::error);
}

}  // namespace
}  // namespace dorb::util
