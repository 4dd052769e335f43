#pragma once
// The race files a backtest reads: files named on the command line, and the race files found in
// the folders named there.

#include <string>
#include <string_view>
#include <vector>

namespace dorb::backtest {

// A name on the race file pattern: a track of up to three printable characters padded with '_',
// the day number in five digits, '.', the race number in two digits.
bool is_race_file_name(std::string_view name);

// A path that is left out before any race is read, and why.
struct PassedOver {
    std::string path;
    std::string_view problem;
};

// Appends each path that is not a folder as it is (a missing file is reported when read), then
// the regular files with race file names found in each folder and its subfolders, in name
// order. Other files in a folder (the log, the track and help files) are passed over quietly.
// A folder that cannot be read, and anything named like a race file that is not a regular file
// (a FIFO, a device), go into passed_over; the rest of the walk goes on.
void collect_race_files(const std::vector<std::string>& paths, std::vector<std::string>& files,
                        std::vector<PassedOver>& passed_over);

}  // namespace dorb::backtest
