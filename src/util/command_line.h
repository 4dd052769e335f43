#pragma once
// The program's arguments, joined with blanks into one 128-character command line, and the
// environment variables.

#include <cstdint>
#include <span>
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

// Splits the command line (put into TEXT_LINE) into at most max_words words.
void GET_COMMAND_LINE(int32_t max_words, int32_t& count, std::span<CommandWord> words);
// The next word at or after position start; end and begin are its last and first positions.
void PARSE_COMMAND_LINE(int32_t& end, int32_t& begin, TextRef word, int32_t length, int32_t start,
                        TextView line);
// Converts name to upper case in place, then copies the variable's value blank-padded.
void GET_ENVIRONMENT_VARIABLE(TextRef value, TextRef name);

}  // namespace dorb::util
