#include "util/text_line.h"
namespace dorb::util {
Text<TEXT_LINE_LENGTH> TEXT_LINE;
}  // namespace dorb::util
