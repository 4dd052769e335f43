#pragma once
// The program's arguments, each whole, and the environment variables.

#include <cstdint>
#include <string_view>

#include "util/text.h"

namespace dorb::util {

inline constexpr std::size_t COMMAND_WORD_LENGTH = 12;
using CommandWord = Text<COMMAND_WORD_LENGTH>;

// Keeps the arguments after the program name; called once from main.
void set_program_arguments(int argc, const char* const* argv);
// The arguments after the program name, each whole, as the system handed them over.
int32_t program_argument_count();
std::string_view program_argument(int32_t index);  // index 1..count

// Converts name to upper case in place, then copies the variable's value blank-padded.
void GET_ENVIRONMENT_VARIABLE(TextRef value, TextRef name);

}  // namespace dorb::util
