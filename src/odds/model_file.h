#pragma once
// DORB.odds, the fitted odds line kept between runs: a small text file, one key and its value a
// line after a first line naming the format and its version:
//   DORB odds 1
//   races 1234
//   b 0.0213...
//   log_likelihood -2401.7...
//   morning_line_races 1200
//   morning_line_a 0.91...
//   morning_line_b 0.0108...
//   morning_line_log_likelihood -2290.3...
// The keys come in this order, each once. Numbers are written with enough digits to read back
// exactly; the morning-line values are 0 when no race of the fit had a morning line. The file
// may come from anywhere, so it is read within a bound and every value is checked.

#include <cstdint>
#include <string_view>

#include "odds/odds_line.h"
#include "util/text.h"

namespace dorb::odds {

inline constexpr util::TextView MODEL_FILE_NAME = "DORB.odds";
// No file of the format is longer.
inline constexpr std::size_t MODEL_FILE_LIMIT = 1024;

enum class ModelFileStatus { read, not_found, cannot_read, malformed };

struct ModelFileResult {
    ModelFileStatus status = ModelFileStatus::read;
    int32_t line = 0;          // where a malformed file went wrong; 0 for the file as a whole
    const char* problem = "";  // what is wrong, for a message
};

// The model from the file's text; model is set only when the whole text is right.
ModelFileResult parse_model(std::string_view text, OddsModel& model);
ModelFileResult read_model_file(util::TextView path, OddsModel& model);
// DORB.odds as DORB.trk is found: in the working directory, else in the installed data; path is
// where it was read from (or the plain name when it was found nowhere).
ModelFileResult load_model(OddsModel& model, util::TextRef path);
// Replaces the file whole, or leaves it as it was; false when it could not be written.
bool write_model_file(util::TextView path, const OddsModel& model);

}  // namespace dorb::odds
