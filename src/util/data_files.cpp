#include "util/data_files.h"

#include <unistd.h>

#include <cstring>

#include "util/file_units.h"
#include "util/text_utils.h"

namespace dorb::util {

namespace {

constexpr TextView INSTALLED_DATA = "/share/dorb";

// The folder above the program's own, then "/share/dorb", in path; empty when the program's
// own location is unknown. Looked up at each search: a data file is searched for at start-up.
TextView installed_folder(DataPath& path) {
    char program[DATA_PATH_LENGTH + 1];
    const ssize_t read = ::readlink("/proc/self/exe", program, sizeof program);
    if (read <= 0 || static_cast<std::size_t>(read) >= sizeof program) return {};
    // The link is absolute and resolved, so the two last slashes end the bin folder's parent.
    std::size_t end = static_cast<std::size_t>(read);
    for (int slashes = 0; slashes < 2 && end > 0;) {
        if (program[--end] == '/') ++slashes;
    }
    if (end + INSTALLED_DATA.size() > DATA_PATH_LENGTH) return {};
    path.sub(1, end).assign(TextView(program, end));
    path.sub(end + 1, end + INSTALLED_DATA.size()).assign(INSTALLED_DATA);
    return path.sub(1, end + INSTALLED_DATA.size());
}

}  // namespace

bool find_data_file(TextView name, TextRef path) {
    const TextView plain = name.sub(1, static_cast<std::size_t>(STRLEN(name)));
    path.assign(plain);
    if (file_readable(plain)) return true;
    DataPath installed;
    const TextView folder = installed_folder(installed);
    if (folder.size() == 0 || folder.size() + 1 + plain.size() > path.size()) return false;
    DataPath candidate;
    candidate.sub(1, folder.size()).assign(folder);
    candidate[folder.size()] = '/';
    candidate.sub(folder.size() + 2, candidate.size()).assign(plain);
    if (!file_readable(candidate)) return false;
    path.assign(candidate);
    return true;
}

void data_file_places(TextRef places) {
    places.fill();
    char working[DATA_PATH_LENGTH + 1];
    const TextView here = ::getcwd(working, sizeof working) != nullptr
                              ? TextView(working, std::strlen(working))
                              : TextView("the working directory");
    places.assign(here);
    DataPath installed;
    const TextView folder = installed_folder(installed);
    if (folder.size() == 0) return;
    constexpr TextView THEN = ", then in ";
    const std::size_t at = here.size();
    places.sub(at + 1, places.size()).assign(THEN);
    places.sub(at + THEN.size() + 1, places.size()).assign(folder);
}

}  // namespace dorb::util
