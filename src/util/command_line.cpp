#include "util/command_line.h"

#include "util/text_line.h"
#include "util/text_utils.h"

namespace dorb::util {

namespace {

// The program's own arguments, as the system handed them over; never copied.
const char* const* arguments = nullptr;
int argument_count = 0;

// The arguments joined by single blanks, cut or blank-padded to the line.
void read_command_line(TextRef line) {
    line.fill();
    std::size_t at = 0;
    for (int i = 0; i < argument_count && at < line.size(); ++i) {
        if (arguments[i] == nullptr) break;
        if (i > 0) line[at++] = BLANK;
        for (const char* c = arguments[i]; *c != '\0' && at < line.size(); ++c) line[at++] = *c;
    }
}

}  // namespace

void set_program_arguments(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr) {
        arguments = nullptr;
        argument_count = 0;
        return;
    }
    arguments = argv + 1;
    argument_count = argc - 1;
}

int32_t program_argument_count() {
    return argument_count;
}

std::string_view program_argument(int32_t index) {
    if (index < 1 || index > argument_count || arguments[index - 1] == nullptr) return {};
    return arguments[index - 1];
}

void GET_COMMAND_LINE(int32_t max_words, int32_t& count, std::span<CommandWord> words) {
    count = 0;
    read_command_line(TEXT_LINE);
    const int32_t length = STRLEN(TEXT_LINE);
    if (length <= 0) return;
    const int32_t room = static_cast<int32_t>(words.size());
    const int32_t limit = max_words < room ? max_words : room;
    int32_t end = 0;
    int32_t begin = 0;
    while (count < limit) {
        CommandWord& word = words[static_cast<std::size_t>(count)];
        PARSE_COMMAND_LINE(end, begin, word, length, end + 1, TEXT_LINE);
        if (word.blank()) return;
        count = count + 1;
    }
}

void PARSE_COMMAND_LINE(int32_t& end, int32_t& begin, TextRef word, int32_t length, int32_t start,
                        TextView line) {
    word.fill();
    const int32_t last = static_cast<int64_t>(length) > static_cast<int64_t>(line.size())
                             ? static_cast<int32_t>(line.size())
                             : length;
    const int32_t first = start < 1 ? 1 : start;
    if (first > last ||
        is_blank(line.sub(static_cast<std::size_t>(first), static_cast<std::size_t>(last))))
        return;
    auto at = [&](int32_t p) { return line[static_cast<std::size_t>(p - 1)]; };
    begin = first;
    while (at(begin) == BLANK) begin = begin + 1;
    end = begin;
    while (end < last && at(end + 1) != BLANK && at(end + 1) != '/') end = end + 1;
    word.assign(line.sub(static_cast<std::size_t>(begin), static_cast<std::size_t>(end)));
}

}  // namespace dorb::util
