/*
 * Draws a line over itself with carriage returns, remembering in width_ how much of the row it has
 * covered. Calls to update that come too soon after the last drawing are dropped; the others have
 * progress_line make the text and the estimate. Wiping blanks the covered width, and the
 * destructor does it too.
 */
#include "backtest/progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace dorb::backtest {

namespace {

constexpr auto REDRAW_EVERY = std::chrono::milliseconds(200);

std::string time_left_text(double seconds) {
    const long whole = std::lround(seconds);
    if (whole < 60) return "about " + std::to_string(whole) + " s left";
    // Rounded to the nearest minute: 89 s gives 1 and 90 s gives 2, while 3570 s reaches 60 and is
    // told in hours.
    const long minutes = (whole + 30) / 60;
    if (minutes < 60) return "about " + std::to_string(minutes) + " min left";
    return "about " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) +
           " min left";
}

}  // namespace

std::string progress_line(std::size_t read, std::size_t total, int32_t races,
                          double elapsed_seconds) {
    std::string line = "Read " + std::to_string(read) + " of " + std::to_string(total) +
                       " files, " + std::to_string(races) + (races == 1 ? " race" : " races") +
                       " counted, ";
    if (read == 0) return line + "time left not known yet";
    // The mean time per file so far stands for the files left: 1200 of 5000 in 60 s is 0.05 s
    // each, so 190 s remain.
    const double per_file = elapsed_seconds / static_cast<double>(read);
    return line + time_left_text(per_file * static_cast<double>(total - read));
}

Progress::Progress(std::size_t total, Clock::time_point start)
    : total_(total),
      shown_(total > FILES_FOR_PROGRESS && ::isatty(STDERR_FILENO) == 1),
      start_(start),
      drawn_(start_) {}

Progress::~Progress() {
    wipe();
}

void Progress::wipe() {
    if (width_ == 0) return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
    std::fflush(stderr);
    width_ = 0;
}

void Progress::update(std::size_t read, int32_t races) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    if (now - drawn_ < REDRAW_EVERY) return;
    drawn_ = now;
    const std::string line =
        progress_line(read, total_, races, std::chrono::duration<double>(now - start_).count());
    // A shorter line than the last is padded so that none of the last is left showing.
    std::fprintf(stderr, "\r%s%*s", line.c_str(),
                 static_cast<int>(width_ > line.size() ? width_ - line.size() : 0), "");
    std::fflush(stderr);
    // Stays at the widest line drawn since the last wipe, so that wiping covers it.
    width_ = line.size() > width_ ? line.size() : width_;
}

}  // namespace dorb::backtest
