#pragma once
// A line on standard error that says how far a long backtest has come, rewritten in place while
// it runs and wiped at the end. Only a terminal is shown it: a log or a pipe gets nothing.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dorb::backtest {

// A backtest over fewer files is over before a progress line is any use.
inline constexpr std::size_t FILES_FOR_PROGRESS = 3000;

// "Read 1200 of 5000 files, 1100 races counted, about 3 min left".
std::string progress_line(std::size_t read, std::size_t total, int32_t races,
                          double elapsed_seconds);

class Progress {
  public:
    using Clock = std::chrono::steady_clock;
    // Shown when standard error is a terminal and there are enough files to wait for; the time
    // left is reckoned from the start of the reading.
    explicit Progress(std::size_t total, Clock::time_point start = Clock::now());
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Rewrites the line, at most a few times a second.
    void update(std::size_t read, int32_t races);
    // Takes the line off the terminal, before a message or at the end.
    void wipe();

  private:
    std::size_t total_;
    bool shown_;
    Clock::time_point start_;
    Clock::time_point drawn_;
    std::size_t width_ = 0;  // of the line on the terminal
};

}  // namespace dorb::backtest
