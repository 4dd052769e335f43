#pragma once
// What the temporaries tests look at: the names a folder holds, and a process id no process has.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace dorb::test {

// The names in the folder, sorted.
inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

// The id of a process that has ended.
inline pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

}  // namespace dorb::test
