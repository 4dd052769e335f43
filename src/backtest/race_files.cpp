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

// A regular file, or a link that leads nowhere (it is named when it cannot be opened): read as
// a race file. The type of most entries comes with the folder listing; only links are followed.
bool readable_kind(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::file_status own = entry.symlink_status(error);
    if (fs::is_regular_file(own)) return true;
    const fs::file_status status = entry.status(error);
    return fs::is_regular_file(status) || !fs::exists(status);
}

// Counts the race files of a folder and of its subfolders. Folders reached through a link are
// not walked, so that a link cannot lead the walk round in a circle.
void survey_folder(const fs::path& folder, std::vector<PassedOver>& passed_over,
                   std::size_t& files) {
    std::error_code error;
    fs::directory_iterator walk(folder, error);
    std::vector<fs::path> subfolders;
    for (; !error && walk != fs::directory_iterator(); walk.increment(error)) {
        std::error_code status_error;
        if (walk->is_directory(status_error)) {
            if (!walk->is_symlink(status_error)) subfolders.push_back(walk->path());
            continue;
        }
        if (!is_race_file_name(walk->path().filename().string())) continue;
        if (readable_kind(*walk))
            ++files;
        else
            passed_over.push_back({walk->path().string(), NOT_REGULAR});
    }
    if (error) passed_over.push_back({folder.string(), CANNOT_READ_FOLDER});
    for (const fs::path& subfolder : subfolders) survey_folder(subfolder, passed_over, files);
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

void survey_race_files(const std::vector<std::string>& paths,
                       std::vector<PassedOver>& passed_over, std::size_t& files) {
    files = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (fs::is_directory(status))
            survey_folder(path, passed_over, files);
        else if (fs::exists(status) && !fs::is_regular_file(status))
            passed_over.push_back({path, NOT_REGULAR});
        else
            ++files;
    }
}

void RaceFileWalk::enter(std::string folder) {
    Folder entered{std::move(folder), {}, 0};
    std::error_code error;
    fs::directory_iterator walk(fs::path(entered.path), error);
    for (; !error && walk != fs::directory_iterator(); walk.increment(error)) {
        std::error_code status_error;
        std::string name = walk->path().filename().string();
        if (walk->is_directory(status_error)) {
            if (!walk->is_symlink(status_error)) entered.entries.push_back(std::move(name) + '/');
            continue;
        }
        if (is_race_file_name(name) && readable_kind(*walk))
            entered.entries.push_back(std::move(name));
    }
    std::sort(entered.entries.begin(), entered.entries.end());
    folders_.push_back(std::move(entered));
}

bool RaceFileWalk::next(std::string& path) {
    for (;;) {
        if (folders_.empty()) {
            if (next_path_ == paths_.size()) return false;
            const std::string& named = paths_[next_path_++];
            std::error_code error;
            const fs::file_status status = fs::status(named, error);
            if (fs::is_directory(status)) {
                enter(named);
                continue;
            }
            if (fs::exists(status) && !fs::is_regular_file(status)) continue;
            path = named;
            return true;
        }
        Folder& folder = folders_.back();
        if (folder.at == folder.entries.size()) {
            folders_.pop_back();
            continue;
        }
        const std::string& entry = folder.entries[folder.at++];
        if (entry.back() == '/') {
            std::string_view name(entry);
            name.remove_suffix(1);
            enter((fs::path(folder.path) / name).string());
            continue;
        }
        path = (fs::path(folder.path) / entry).string();
        return true;
    }
}

}  // namespace dorb::backtest
