#pragma once
// The options of a tool's command line: the words starting "--" before its operands; "--" ends
// them, so that an operand may start so too.

#include <cstring>

namespace dorb::util {

class ToolOptions {
  public:
    ToolOptions(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // The next option, or nullptr where the operands begin ("--" itself is passed over).
    const char* next() {
        if (at_ >= argc_ || std::strncmp(argv_[at_], "--", 2) != 0) return nullptr;
        const char* option = argv_[at_++];
        return std::strcmp(option, "--") == 0 ? nullptr : option;
    }
    // The word after the option, nullptr where the command line ends; take_value passes it.
    const char* value() const { return at_ < argc_ ? argv_[at_] : nullptr; }
    const char* take_value() { return argv_[at_++]; }
    // Once next has returned nullptr: the index of the first operand, argc when there is none.
    int first_operand() const { return at_; }

  private:
    int argc_;
    char** argv_;
    int at_ = 1;
};

}  // namespace dorb::util
