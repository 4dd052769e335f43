// A whole session keyed in process, with every form of operator new and the C library's
// allocation functions counted: once start-up is done, keying a race, predicting it and leaving
// must not touch the heap.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "console/scripted_terminal.h"
#include "console/terminal.h"
#include "driver/backup_file.h"
#include "driver/prediction_log.h"
#include "driver/program_options.h"
#include "driver/screen_sequence.h"
#include "fields/help.h"
#include "predict/odds_fixture.h"
#include "util/command_line.h"
#include "util/dates.h"
#include "util/file_units.h"

// The address sanitizer owns malloc itself; there only operator new is counted.
#if defined(__SANITIZE_ADDRESS__)
#define DORB_COUNTS_C_ALLOCATIONS 0
#else
#define DORB_COUNTS_C_ALLOCATIONS 1
#endif

namespace {

std::atomic<int64_t> allocations{0};

void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if DORB_COUNTS_C_ALLOCATIONS
// The C library's own entry points, under the names glibc keeps for replacement allocators.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* memory, std::size_t size) {
    count();
    return __libc_realloc(memory, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    count();
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    *memory = __libc_memalign(alignment, size);
    return *memory == nullptr ? ENOMEM : 0;
}
void free(void* memory) {
    __libc_free(memory);
}
}
#endif

namespace {

// operator new goes through malloc, which is counted already where it is replaced.
void* counted_allocation(std::size_t size) noexcept {
    if (!DORB_COUNTS_C_ALLOCATIONS) count();
    return std::malloc(size == 0 ? 1 : size);
}

void* counted_aligned_allocation(std::size_t size, std::align_val_t alignment) noexcept {
    if (!DORB_COUNTS_C_ALLOCATIONS) count();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* or_throw(void* memory) {
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace

void* operator new(std::size_t size) {
    return or_throw(counted_allocation(size));
}
void* operator new[](std::size_t size) {
    return or_throw(counted_allocation(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted_allocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted_allocation(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return or_throw(counted_aligned_allocation(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return or_throw(counted_aligned_allocation(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return counted_aligned_allocation(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return counted_aligned_allocation(size, alignment);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace dorb::driver {
namespace {

namespace fs = std::filesystem;

// Keys typed one after another with no pause, as a fast typist would. Enter is "\r"; a field
// that is full moves on by itself.
constexpr std::string_view RACE_KEYS[] = {
    // Track and date, OK.
    "aqu", "061593", "\r",
    // Race 1, OK.
    "\r", "\r",
    // 6 furlongs, claiming 10000, a look at the help for the age group, 3 and up, 4 entries, OK.
    "6", "c", "10000\r", "?", "\r", "3+\r", "4\r", "\r",
    // Entry 1: a filly, 3, 117 lb, this year's and last year's records.
    "Ruffian\r", "\r",
    // Its entry screen.
    "f", "03", "117", "05", "02", "01", "01", "45000\r", "08", "03", "02", "01", "60000\r", "\r",
    // Two pacelines: dates, tracks, distances, conditions, class and price row by row.
    "0520\r", "0501\r", "\r", "aqu", "bel", "6", "7", "f", "o", "c", "10000\r", "a\r", "\r",
    // Weights, then break, stretch, finish and lengths of each paceline.
    "117", "118", "02", "01", "01", "2\r\r", "04", "03", "02", "2\r2", "\r",
    // Winning times, then speed indexes.
    "1103", "1232", "95\r", "88\r", "\r",
    // Favourite in the last two races.
    "02", "\r",
    // Entry 2 is scratched.
    "\r", "\r",
    // Entry 3: a colt with three pacelines; not favourite last time.
    "Secretariat\r", "\r",
    // Its entry screen.
    "c", "03", "118", "04", "01", "02", "00", "30000\r", "06", "02", "01", "01", "25000\r", "\r",
    // Its pacelines.
    "0527\r", "0508\r", "0418\r", "\r", "aqu", "aqu", "bel", "6", "6", "8", "f", "f", "f", "c",
    "10000\r", "c", "12500\r", "a\r", "\r",
    // Its calls: a neck, 3 3/4 lengths, 1 1/4 lengths.
    "118", "117", "116", "03", "02", "01", "nk", "05", "04", "03", "3\r3", "02", "02", "02", "1\r1",
    "\r",
    // Its times and speed indexes.
    "1103", "1102", "1364", "92\r", "90\r", "85\r", "\r",
    // Its favourite screen.
    "\r", "\r",
    // Entry 4: a gelding with two pacelines.
    "Seabiscuit\r", "\r",
    // Its entry screen.
    "g", "04", "119", "07", "02", "02", "02", "50000\r", "09", "03", "02", "01", "40000\r", "\r",
    // Its pacelines.
    "0530\r", "0512\r", "\r", "bel", "aqu", "7", "6", "f", "o", "c", "15000\r", "c", "10000\r",
    "\r",
    // Its calls.
    "119", "118", "01", "01", "01", "2\r\r", "04", "02", "02", "1\r2", "\r",
    // Its times and speed indexes.
    "1224", "1110", "97\r", "89\r", "\r",
    // Its favourite screen.
    "01", "\r",
    // The prediction's pause: a look at the odds page first.
    "o", "\r", "\r",
    // Back on the race selection: race 1 again, F2 for its results, the winner keyed, OK.
    "-", "\x1bOQ", "1\r", "\x1b[B\x1b[B\x1b[B\x1b[B", "\r"};
constexpr const char* HORSES[] = {"Ruffian", "Secretariat", "Seabiscuit"};

// The terminal lives in static storage: its buffers are too big for the stack, and the
// console may still hold it after the test.
console::ScriptedTerminal TERMINAL;

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's own files in a fresh current directory, with TEMP pointing there too so the
// scratch copies stay inside it.
class SessionDirectory {
  public:
    SessionDirectory() {
        std::string pattern = (fs::temp_directory_path() / "dorb-session-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        previous_ = fs::current_path();
        for (const char* name : {"DORB.trk", "DORB.hlp"}) {
            fs::copy_file(fs::path(DORB_SOURCE_DIR) / "data" / name, path_ / name);
        }
        fs::current_path(path_);
        const char* temp = std::getenv("TEMP");
        had_temp_ = temp != nullptr;
        if (had_temp_) previous_temp_ = temp;
        ::setenv("TEMP", path_.c_str(), 1);
    }
    ~SessionDirectory() {
        util::close_all_files();
        if (had_temp_) {
            ::setenv("TEMP", previous_temp_.c_str(), 1);
        } else {
            ::unsetenv("TEMP");
        }
        fs::current_path(previous_);
        fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
    fs::path previous_;
    std::string previous_temp_;
    bool had_temp_ = false;
};

// Escape on the screen where the keys end, then yes to the exit question. The pause lets the
// lone ESC stand as Escape instead of starting Alt-Y.
void leave() {
    TERMINAL.queue_input("\x1b");
    TERMINAL.queue_pause();
    TERMINAL.queue_input("y");
}

// The start-up the program does before its first screen.
void start_up(fields::HelpText& help) {
    const char* const arguments[] = {"dorb"};
    util::set_program_arguments(1, arguments);
    util::load_time_zone();
    util::Text<12> missing_file;
    int32_t status = 0;
    fields::CHECK_HELP_FILE(help, status, missing_file);
    ASSERT_EQ(status, 0);
    card::CHECK_TRACK_FILE(status, missing_file);
    ASSERT_EQ(status, 0);
    card::DATA_INITIALIZATION(status);
    ProgramOptions options;
    int32_t file_named = 0;
    PROGRAM_INITIALIZATION(options, file_named);
    ASSERT_EQ(file_named, 0);
}

TEST(NoAllocation, AWholeSessionNeverAllocates) {
    SessionDirectory directory;
    std::ofstream(directory.path() / "DORB.odds") << dorb::predict::testing::HAND_MODEL_FILE;
    console::set_terminal(&TERMINAL);
    fields::HelpText help;
    ASSERT_NO_FATAL_FAILURE(start_up(help));

    for (std::string_view keys : RACE_KEYS) TERMINAL.queue_input(keys);
    leave();
    const int64_t before = allocations.load();
    Frame frame;
    run_screen_sequence(frame, help, StartingCard{});
    const int64_t during = allocations.load() - before;

    EXPECT_EQ(during, 0);
    EXPECT_FALSE(TERMINAL.exhausted()) << "the keys ran out before the exit question";
    const std::string log = file_text(directory.path() / "DORB.log");
    for (const char* horse : HORSES) EXPECT_NE(log.find(horse), std::string::npos) << horse;
    EXPECT_FALSE(fs::exists(directory.path() / std::string(BACKUP_FILE)));
    EXPECT_NE(file_text(directory.path() / "AQU34134.01").find("\n       1   -1.00"),
              std::string::npos)
        << "the winner's result is not in the race file";
}

TEST(NoAllocation, ALoadedRaceThroughItsFieldNeverAllocates) {
    SessionDirectory directory;
    console::set_terminal(&TERMINAL);
    fields::HelpText first_help;
    ASSERT_NO_FATAL_FAILURE(start_up(first_help));
    for (std::string_view keys : RACE_KEYS) TERMINAL.queue_input(keys);
    leave();
    Frame frame;
    run_screen_sequence(frame, first_help, StartingCard{});
    // The race saved there (its number follows the races of earlier sessions) is loaded by a
    // run of its own.
    std::string saved;
    for (const auto& file : fs::directory_iterator(directory.path()))
        if (file.path().stem() == "AQU34134") saved = file.path().filename().string();
    card::close_track_list();
    fields::HelpText help;  // the help text of the second run
    ASSERT_NO_FATAL_FAILURE(start_up(help));
    int32_t result = 0;
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    card::READ_FILE(result, unit, saved.c_str());
    ASSERT_EQ(result, 0);
    card::arrange_by_post_position();

    // Track, race and race screen as loaded; on the field, Secretariat opened and left again
    // from its name, Ruffian scratched, the prediction and its pause.
    for (std::string_view keys :
         {"\x1b[B\x1b[B\r", "\r\r", "\r\r\r\r\r\r", "\x1b[B\x1b[B\r", "\x1b"})
        TERMINAL.queue_input(keys);
    TERMINAL.queue_pause();
    for (std::string_view keys : {"\x1b[H", "s", "p", "\r"}) TERMINAL.queue_input(keys);
    leave();
    const int64_t before = allocations.load();
    run_screen_sequence(frame, help, StartingCard{.race_loaded = true});
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_FALSE(TERMINAL.exhausted()) << "the keys ran out before the exit question";
    // Saved again by the prediction, without the horse scratched on the field screen.
    const std::string race = file_text(directory.path() / saved);
    EXPECT_EQ(race.find("Ruffian"), std::string::npos);
    EXPECT_NE(race.find("Secretariat"), std::string::npos);
}

}  // namespace
}  // namespace dorb::driver
