/*
 * Joins path, place and problem into one message, escaping only the path, since the problem texts
 * set in model_file.cpp are literals.
 */
#include "odds/model_file_message.h"

#include "util/message_text.h"
#include "util/text_utils.h"

namespace dorb::odds {

std::string model_file_problem(const ModelFileResult& result, util::TextView path) {
    std::string text = util::escaped_for_message(
        path.view().substr(0, static_cast<std::size_t>(util::STRLEN(path))));
    if (result.line > 0) text += ": line " + std::to_string(result.line);
    return text + ": " + result.problem;
}

}  // namespace dorb::odds
