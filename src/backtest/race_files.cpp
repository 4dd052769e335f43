#include "backtest/race_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "card/race_file.h"
#include "util/text_utils.h"

namespace dorb::backtest {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view CANNOT_READ_FOLDER = "cannot read the folder";
constexpr std::string_view NOT_REGULAR = "not a regular file";

// Gathers the race files of a folder and of its subfolders in found. Folders reached through a
// link are not walked, so that a link cannot lead the walk round in a circle.
void walk_folder(const fs::path& folder, std::vector<std::string>& found,
                 std::vector<PassedOver>& passed_over) {
    std::error_code error;
    fs::directory_iterator walk(folder, error);
    std::vector<fs::path> subfolders;
    for (; !error && walk != fs::directory_iterator(); walk.increment(error)) {
        // The folder listing gives most entries' types: only race files and links are looked at.
        std::error_code status_error;
        if (walk->is_directory(status_error)) {
            if (!walk->is_symlink(status_error)) subfolders.push_back(walk->path());
            continue;
        }
        if (!is_race_file_name(walk->path().filename().string())) continue;
        const fs::file_status status = walk->status(status_error);
        // A link that leads nowhere is named when it cannot be opened.
        if (fs::is_regular_file(status) || !fs::exists(status))
            found.push_back(walk->path().string());
        else
            passed_over.push_back({walk->path().string(), NOT_REGULAR});
    }
    if (error) passed_over.push_back({folder.string(), CANNOT_READ_FOLDER});
    for (const fs::path& subfolder : subfolders) walk_folder(subfolder, found, passed_over);
}

}  // namespace

bool is_race_file_name(std::string_view name) {
    if (name.size() != card::RACE_FILE_NAME_LENGTH || name[8] != '.') return false;
    for (std::size_t p = 0; p < 3; ++p)
        if (name[p] == '.' || name[p] == '/' || name[p] < '!' || name[p] > '~') return false;
    for (std::size_t p : {3, 4, 5, 6, 7, 9, 10})
        if (!util::is_digit(name[p])) return false;
    return true;
}

void collect_race_files(const std::vector<std::string>& paths, std::vector<std::string>& files,
                        std::vector<PassedOver>& passed_over) {
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (!fs::is_directory(status)) {
            if (fs::exists(status) && !fs::is_regular_file(status))
                passed_over.push_back({path, NOT_REGULAR});
            else
                files.push_back(path);
            continue;
        }
        std::vector<std::string> found;
        walk_folder(path, found, passed_over);
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
}

}  // namespace dorb::backtest
