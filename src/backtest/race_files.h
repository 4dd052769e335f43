#pragma once
// The race files a backtest reads: files named on the command line, and the race files found in
// the folders named there.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/race_file.h"

namespace dorb::backtest {

// A name on the race file pattern: a track of up to three printable characters padded with '_',
// the day number in five digits, '.', the race number in two digits.
bool is_race_file_name(std::string_view name);

// A path that is left out before any race is read, and why.
struct PassedOver {
    std::string path;
    std::string_view problem;
};

// A first look over the paths, before any race is read: anything named like a race file that
// is not a regular file (a FIFO, a device) and each folder that cannot be read go into
// passed_over, and the race files are counted, without their paths being kept.
void survey_race_files(const std::vector<std::string>& paths, std::vector<PassedOver>& passed_over,
                       std::size_t& files);

// The race files of the paths one at a time: each path that is not a folder as it is (a missing
// file is reported when read), then the regular files with race file names found in each folder
// and its subfolders, in the name order of their whole paths. Other files in a folder (the log,
// the track and help files) are passed over quietly, as is what the survey puts in passed_over.
// Only the names of the folders being walked are held, never every path.
class RaceFileWalk {
  public:
    explicit RaceFileWalk(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    // The next race file's path; false when there are no more.
    bool next(std::string& path);

  private:
    // A race file's name held in place as two numbers whose order is the names' order, byte by
    // byte: a folder of a season's races holds thousands to sort.
    struct RaceFileName {
        uint64_t first = 0;  // the first eight bytes, the first of them the most significant
        uint32_t last = 0;   // the other three
        auto operator<=>(const RaceFileName&) const = default;
    };
    struct Folder {
        std::string path;
        // Each sorted. A subfolder's name has a '/' after it, so that its paths fall where they
        // do among the whole paths sorted.
        std::vector<RaceFileName> files;
        std::vector<std::string> subfolders;
        std::size_t next_file = 0;
        std::size_t next_subfolder = 0;
    };
    void enter(std::string folder);

    std::vector<std::string> paths_;
    std::size_t next_path_ = 0;
    std::vector<Folder> folders_;  // the folder being walked and those it is in
};

}  // namespace dorb::backtest
