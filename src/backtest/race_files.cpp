/*
 * Expands the given paths into a list of files to read. Folders are walked recursively and
 * filtered by is_race_file_name, while other paths go straight into the list without a name check.
 */
#include "backtest/race_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "card/race_file.h"
#include "util/text_utils.h"

namespace dorb::backtest {

namespace {

namespace fs = std::filesystem;

bool walk_folder(const fs::path& folder, std::vector<std::string>& files) {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    // Names are gathered apart and appended only after a complete walk, so a folder that fails
    // midway adds nothing to files.
    std::vector<std::string> found;
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        std::error_code status_error;
        // An entry whose status can't be read is skipped by itself, without ending the walk.
        if (!walk->is_regular_file(status_error) || status_error) continue;
        if (is_race_file_name(walk->path().filename().string()))
            found.push_back(walk->path().string());
    }
    if (error) return false;
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return true;
}

}  // namespace

bool is_race_file_name(std::string_view name) {
    // The length test comes first because it makes the fixed positions below valid to read.
    // "AQU34134.01" passes.
    if (name.size() != card::RACE_FILE_NAME_LENGTH || name[8] != '.') return false;
    // '.' and '/' lie between '!' and '~', so they need refusing by name.
    for (std::size_t p = 0; p < 3; ++p)
        if (name[p] == '.' || name[p] == '/' || name[p] < '!' || name[p] > '~') return false;
    for (std::size_t p : {3, 4, 5, 6, 7, 9, 10})
        if (!util::is_digit(name[p])) return false;
    return true;
}

void collect_race_files(const std::vector<std::string>& paths, std::vector<std::string>& files,
                        std::vector<std::string>& failed) {
    for (const std::string& path : paths) {
        std::error_code error;
        // An error also answers false, so a path that can't be examined is kept as a file.
        if (!fs::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        if (!walk_folder(path, files)) failed.push_back(path);
    }
}

}  // namespace dorb::backtest
