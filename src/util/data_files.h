#pragma once
// The data files the programs read at start-up (DORB.trk, DORB.hlp): the user's own copy in the
// working directory wins; otherwise the one installed with the program, in
// <the program's folder>/../share/dorb, so that a moved or staged installation still finds its own.

#include <cstddef>

#include "util/text.h"

namespace dorb::util {

inline constexpr std::size_t DATA_PATH_LENGTH = 1023;
using DataPath = Text<DATA_PATH_LENGTH>;

// True when the file named (a plain name) is in the working directory, path = the name, or in the
// installed data folder, path = that folder, "/" and the name. Otherwise false and path = the name.
bool find_data_file(TextView name, TextRef path);

// "<working directory>, then in <installed data folder>", blank-padded, for the message that says
// where a missing data file was looked for.
void data_file_places(TextRef places);

}  // namespace dorb::util
