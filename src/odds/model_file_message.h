#pragma once
// What a tool says of a DORB.odds it cannot use. For the tools, which may allocate.

#include <string>

#include "odds/model_file.h"
#include "util/text.h"

namespace dorb::odds {

// "PATH: line N: problem", or "PATH: problem" when the file as a whole is wrong; the path as
// load_model gave it, made fit for a terminal.
std::string model_file_problem(const ModelFileResult& result, util::TextView path);

}  // namespace dorb::odds
