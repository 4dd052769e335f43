#pragma once
// A built tool run as a program in the current directory: its exit status and what it wrote.

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/scratch_directory.h"

namespace dorb::test {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments as a shell takes them; out.txt and err.txt keep the output.
inline ToolRun run_tool(const char* program, const std::string& arguments) {
    const std::string command =
        std::string(DORB_BINARY_DIR "/") + program + " " + arguments + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text("out.txt"), read_text("err.txt")};
}

}  // namespace dorb::test
