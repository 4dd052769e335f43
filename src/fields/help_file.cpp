/*
 * Opens the help file once per run and finds topics in it by reading forward from the first line.
 * load_help_text must run first: it sets help.unit, which the searches and reads share, and moves
 * it to a scratch copy when a whole one can be made. find_help_topic leaves that unit just past
 * the matching topic line, so read_help_line then delivers the entry itself. Any other rewind or
 * read of the unit in between would lose the place.
 */
#include "fields/help_file.h"

#include "fields/help.h"
#include "util/command_line.h"
#include "util/data_files.h"
#include "util/file_units.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

constexpr std::size_t PATH_LENGTH = 256;
using Path = util::Text<PATH_LENGTH>;

// TEMP, a '/' when it does not end in one, then "T$", the unit in two digits and ".tmp".
bool scratch_name(Path& name, int32_t unit) {
    Path temp;
    util::Text<4> variable("TEMP");
    util::GET_ENVIRONMENT_VARIABLE(temp, variable);
    std::size_t length = 0;
    while (length < temp.size() && temp[length] != util::BLANK) ++length;
    if (length == 0) return false;
    util::Text<8> tail("T$00.tmp");
    util::CVTINT(tail.sub(3, 4), 2, 2, unit);
    const bool slash = temp[length - 1] == '/';
    // TEMP of "/tmp" needs 4 + 1 + 8 = 13 characters. A name that does not fit gives up the copy
    // rather than being cut short.
    if (length + (slash ? 0 : 1) + tail.size() > name.size()) return false;
    name.sub(1, length).assign(temp.sub(1, length));
    if (!slash) name[length++] = '/';
    name.sub(length + 1, name.size()).assign(tail);
    return true;
}

// Copies every line without its trailing blanks; false when the copy is not whole.
bool copy_lines(int32_t from, int32_t to) {
    HelpLine line;
    int32_t length = 0;
    for (;;) {
        const util::IoStatus status = util::read_record(from, line, length);
        if (status == util::IoStatus::end_of_file) return true;
        if (status != util::IoStatus::ok) return false;
        if (util::write_record(to, line.sub(1, static_cast<std::size_t>(util::STRLEN(line)))) !=
            util::IoStatus::ok)
            return false;
    }
}

// Reads from a scratch copy under TEMP when one can be made; otherwise from the file itself.
void use_scratch_copy(HelpText& help, int32_t original) {
    int32_t copy = 0;
    util::NEXT_AVAILABLE_UNIT(copy);
    Path name;
    if (!scratch_name(name, copy)) return;
    if (util::open_file(copy, name, util::FileMode::scratch) != util::IoStatus::ok) return;
    // The original is closed only once the copy is whole and back at its first line.
    if (copy_lines(original, copy) && util::rewind_file(copy) == util::IoStatus::ok) {
        util::close_file(original);
        help.unit = copy;
        return;
    }
    util::close_file(copy);
    // The failed copy has moved the original's read position, and help.unit still refers to the
    // original.
    util::rewind_file(original);
}

}  // namespace

bool help_line_begins(const HelpLine& line, util::TextView mark) {
    return line[0] == mark[0] && line[1] == mark[1];
}

HelpText::~HelpText() {
    if (unit != 0) util::close_file(unit);
}

void load_help_text(HelpText& help) {
    if (help.loaded) return;
    // Set before the open, so a failed open is not tried again on the next call.
    help.loaded = true;
    if (help.unit != 0) util::close_file(help.unit);
    util::NEXT_AVAILABLE_UNIT(help.unit);
    if (util::open_file(help.unit, help.path, util::FileMode::read_existing) !=
        util::IoStatus::ok) {
        // Zero makes later reads and searches fail at once and leaves the destructor nothing to
        // close.
        help.unit = 0;
        help.open_failed = true;
        return;
    }
    use_scratch_copy(help, help.unit);
}

bool read_help_line(HelpText& help, HelpLine& line) {
    int32_t length = 0;
    if (help.unit == 0) return false;
    return util::read_record(help.unit, line, length) == util::IoStatus::ok;
}

HelpStatus find_help_topic(HelpText& help, util::TextView topic) {
    if (help.unit == 0 || util::rewind_file(help.unit) != util::IoStatus::ok)
        return HELP_NOT_OPENED;
    HelpLine line;
    for (;;) {
        if (!read_help_line(help, line)) return HELP_NOT_FOUND;
        if (line.blank()) continue;
        if (util::same_text(line, topic)) return HELP_FOUND;
        // Another topic: skip its entry.
        if (!read_help_line(help, line) || !help_line_begins(line, "/*")) return HELP_CORRUPTED;
        do {
            if (!read_help_line(help, line)) return HELP_CORRUPTED;
        } while (!help_line_begins(line, "*/"));
    }
}

void CHECK_HELP_FILE(HelpText& help, int32_t& status, util::TextRef name) {
    if (util::find_data_file(HELP_FILE_NAME, help.path)) {
        status = 0;
        help.open_failed = false;
    } else {
        status = 1;
        help.open_failed = true;
        name.assign(HELP_FILE_NAME);
    }
}

}  // namespace dorb::fields
