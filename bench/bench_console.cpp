// Drawing one full data-entry screen: erase, a colour scheme, the outer box, a caption and a
// field on every row, all the way to the terminal's write; and the program's own start-up, from
// its exec to its first screen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console/colour.h"
#include "console/screen_output.h"
#include "console/scripted_terminal.h"
#include "console/terminal.h"

namespace {

using namespace dorb::console;

void BM_DrawBoxScreen(benchmark::State& state) {
    static ScriptedTerminal terminal;
    set_terminal(&terminal);
    ENABLE_COLOR();
    for (auto _ : state) {
        terminal.clear_output();
        SET_DEFAULT_COLOR(attribute::BOLD_ON, colour::BLUE, colour::WHITE);
        CLS(0, 0, 0, 0, 0);
        DRAWBOX(80, 23, 1, 3);
        CLS(79, 22, 2, 4, 3);
        for (int32_t row = 4; row <= 22; ++row) {
            COLOR(attribute::BOLD_ON, colour::NO_CHANGE, colour::YELLOW);
            PUTSCREEN(3, row, "Caption of the field:");
            COLOR(attribute::BOLD_OFF, colour::WHITE, colour::BLACK);
            PUTSCREEN(26, row, "\xAB value \xC4\xC4\xC4         ");
            RESTORE_DEFAULT_COLOR();
        }
        flush_output();
        benchmark::DoNotOptimize(terminal.output().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(terminal.output().size()));
}
BENCHMARK(BM_DrawBoxScreen);

namespace fs = std::filesystem;

int64_t now_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A folder of its own for the program, with the data files it needs; removed afterwards.
class WorkingFolder {
  public:
    WorkingFolder() {
        std::string pattern = (fs::temp_directory_path() / "dorb-startup-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        for (const char* file : {"DORB.trk", "DORB.hlp"})
            fs::copy_file(fs::path(DORB_SOURCE_DIR) / "data" / file, path_ / file);
    }
    ~WorkingFolder() {
        if (!path_.empty()) fs::remove_all(path_);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// dorb on a pseudo-terminal of 80 x 24: its process, the terminal's master side, and the
// moment just before its exec.
struct StartedProgram {
    pid_t pid = -1;
    int terminal = -1;
    int64_t exec_ns = 0;
};

StartedProgram start_on_terminal(const fs::path& program, const fs::path& folder) {
    StartedProgram started;
    int clock[2];
    if (::pipe2(clock, O_CLOEXEC) != 0) return started;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    started.pid = ::forkpty(&started.terminal, nullptr, nullptr, &size);
    if (started.pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::setenv("TERM", "xterm", 1);
        const int64_t exec_ns = now_ns();
        if (::write(clock[1], &exec_ns, sizeof exec_ns) != sizeof exec_ns) ::_exit(127);
        ::execl(program.c_str(), "dorb", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(clock[1]);
    if (started.pid < 0 ||
        ::read(clock[0], &started.exec_ns, sizeof started.exec_ns) != sizeof started.exec_ns)
        started.pid = -1;
    ::close(clock[0]);
    return started;
}

// Reads what the program draws until `enough` bytes have come or nothing has come for
// quiet_ms; the number of bytes read.
std::size_t read_screen(int terminal, std::size_t enough, int quiet_ms) {
    std::vector<char> buffer(1 << 16);
    std::size_t got = 0;
    while (got < enough) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, quiet_ms) <= 0) break;
        const ssize_t n = ::read(terminal, buffer.data(), buffer.size());
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void stop(const StartedProgram& started) {
    if (started.pid > 0) {
        ::kill(started.pid, SIGKILL);
        ::waitpid(started.pid, nullptr, 0);
    }
    if (started.terminal >= 0) ::close(started.terminal);
}

// The built program beside this benchmark's directory: build/<preset>/dorb.
fs::path built_program() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : self.parent_path().parent_path() / "dorb";
}

// From dorb's exec to its first complete screen: as many bytes as it draws before it waits for
// a key, counted once beforehand by waiting until it is quiet. Best of the repetitions ("min").
void BM_DorbFirstScreen(benchmark::State& state) {
    const fs::path program = built_program();
    const WorkingFolder folder;
    if (folder.path().empty() || ::access(program.c_str(), X_OK) != 0) {
        state.SkipWithError("no dorb beside the benchmarks");
        return;
    }
    const StartedProgram first = start_on_terminal(program, folder.path());
    const std::size_t screen = first.pid > 0 ? read_screen(first.terminal, SIZE_MAX, 500) : 0;
    stop(first);
    if (screen == 0) {
        state.SkipWithError("dorb drew nothing");
        return;
    }
    for (auto _ : state) {
        const StartedProgram started = start_on_terminal(program, folder.path());
        const std::size_t got = started.pid > 0 ? read_screen(started.terminal, screen, 2000) : 0;
        const int64_t drawn_ns = now_ns();
        stop(started);
        if (got < screen) {
            state.SkipWithError("dorb did not draw its first screen");
            break;
        }
        state.SetIterationTime(static_cast<double>(drawn_ns - started.exec_ns) / 1e9);
    }
    state.counters["screen_bytes"] = static_cast<double>(screen);
}
BENCHMARK(BM_DorbFirstScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(100)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& times) {
                            return *std::min_element(times.begin(), times.end());
                        })
    ->ReportAggregatesOnly(true);

}  // namespace
