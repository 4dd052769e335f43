#pragma once
// The race files a backtest reads: files named on the command line, and the race files found in
// the folders named there.

#include <atomic>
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
// Only the names of the folders being walked and a short account of each folder listed are
// held, never every path.
class RaceFileWalk {
  public:
    explicit RaceFileWalk(std::vector<std::string> paths)
        : paths_(std::move(paths)), listed_all_(paths_.empty()) {}
    // The next race file's path; false when there are no more.
    bool next(std::string& path);
    // Every path looked at and every folder listed, though files may be left to give. It may
    // be asked on another thread than the one walking.
    bool listed_all() const { return listed_all_.load(std::memory_order_acquire); }
    // Once listed_all: what survey_race_files gives for the paths, in its order, from the
    // walk's own listings, so that a run need not list its folders twice. What it reads no
    // longer changes then, so that it too may be asked on another thread.
    void surveyed(std::vector<PassedOver>& passed_over, std::size_t& files) const;

  private:
    // A race file's name held in place as two numbers whose order is the names' order, byte by
    // byte: a folder of a season's races holds thousands to sort.
    struct RaceFileName {
        uint64_t first = 0;  // the first eight bytes, the first of them the most significant
        uint32_t last = 0;   // the other three
        auto operator<=>(const RaceFileName&) const = default;
    };
    static constexpr std::size_t NOT_LISTED = SIZE_MAX;
    struct Folder {
        std::string path;
        // Each sorted. A subfolder's name has a '/' after it, so that its paths fall where they
        // do among the whole paths sorted.
        std::vector<RaceFileName> files;
        std::vector<std::string> subfolders;
        std::vector<std::size_t> listing_places;  // of each subfolder, in the listing's order
        std::size_t listed = 0;                   // its entry in listed_
        std::size_t next_file = 0;
        std::size_t next_subfolder = 0;
    };
    // A folder as its listing found it, for the survey's account: the entries passed over in
    // the listing's order (the folder itself last when it cannot be read), and the listed_
    // entry of each subfolder in the listing's order (NOT_LISTED until it is entered).
    struct Listed {
        std::vector<PassedOver> passed_over;
        std::vector<std::size_t> subfolders;
    };
    // A path named to the walk as the survey takes it: a folder's listed_ entry, or a path
    // passed over (folder NOT_LISTED); a file is only counted.
    struct Named {
        std::size_t folder = NOT_LISTED;
        PassedOver passed_over;
    };
    // Enters the folder, listed_ entry listed.
    void enter(std::string folder, std::size_t listed);
    std::size_t new_listed();
    // Once a path named is looked at or a folder entered: notes when that was the last of them.
    void note_if_listed_all();
    void add_survey_of(std::size_t listed, std::vector<PassedOver>& passed_over) const;

    std::vector<std::string> paths_;
    std::size_t next_path_ = 0;
    std::vector<Folder> folders_;  // the folder being walked and those it is in
    // One a folder, not a file: the walk holds no path of a file it has given.
    std::vector<Listed> listed_;
    std::vector<Named> named_;
    std::size_t files_ = 0;  // race files found, and files named
    std::atomic<bool> listed_all_;
};

}  // namespace dorb::backtest
