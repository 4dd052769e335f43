#include <algorithm>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/help.h"
#include "fields/help_file.h"
#include "fields/saved_colours.h"
#include "util/code_page.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

using console::Key;

constexpr std::size_t TOPIC_LENGTH = 25;
using Topic = util::Text<TOPIC_LENGTH>;

constexpr int32_t BOX_LEFT = 8;
constexpr int32_t BOX_RIGHT = 72;
constexpr int32_t BOX_BOTTOM = 21;
constexpr int32_t TEXT_COLUMN = 11;
constexpr int32_t LAST_SHOWN_COLUMN = 61;
constexpr std::string_view PAGE_PROMPT = "Press ENTER to continue... ";

// How the user left a page or the final prompt.
enum class Next { leave, restart };

int32_t top_row() {
    return card::SCREEN_LAYOUT.WORK_TOP_ROW;
}
int32_t bottom_row() {
    return card::SCREEN_LAYOUT.WORK_BOTTOM_ROW;
}

// Writes text with control characters blanked: the help file must not send commands to the
// terminal.
void put_visible(int32_t column, int32_t row, util::TextView text) {
    util::Text<console::SCREEN_COLUMNS> shown(text);
    for (char& c : shown)
        if (!util::is_printable(static_cast<unsigned char>(c))) c = util::BLANK;
    console::PUTSCREEN(column, row, shown.sub(1, std::min<std::size_t>(text.size(), shown.size())));
}

void draw_window(const Topic& topic) {
    console::COLOR(console::attribute::BOLD_OFF, console::colour::YELLOW, console::colour::BLACK);
    console::CLS(BOX_RIGHT, BOX_BOTTOM, BOX_LEFT, top_row(), console::erase::RECTANGLE);
    console::DRAWBOX(BOX_RIGHT, BOX_BOTTOM, BOX_LEFT, top_row());
    card::SCREEN_LAYOUT.WORK_BOTTOM_ROW = BOX_BOTTOM;
    console::COLOR(console::attribute::BOLD_ON, console::colour::YELLOW, console::colour::YELLOW);
    const int32_t length = util::STRLEN(topic);
    if (length == 0) return;
    util::Text<TOPIC_LENGTH + 2> title;
    title.sub(2, TOPIC_LENGTH + 1).assign(topic);
    put_visible((79 - length) / 2, top_row(), title.sub(1, static_cast<std::size_t>(length + 2)));
}

// Columns 3 to 61 of the line; a line shorter than 3 leaves the row empty.
void show_line(const HelpLine& line, int32_t row) {
    const int32_t length = std::min(util::STRLEN(line), LAST_SHOWN_COLUMN);
    if (length >= 3) put_visible(TEXT_COLUMN, row, line.sub(3, static_cast<std::size_t>(length)));
}

void show_prompt() {
    console::PUTSCREEN(TEXT_COLUMN, bottom_row() - 1, PAGE_PROMPT);
}

// The page prompt: Enter clears the page, ? asks for help on help, Escape leaves.
bool page_prompt(Topic& topic, Next& next) {
    show_prompt();
    for (;;) {
        const Key k = console::INKEY(false);
        if (k == Key::HELP) {
            topic = HELP_ON_HELP_TOPIC;
            next = Next::restart;
            return false;
        }
        if (k == Key::ESCAPE) {
            next = Next::leave;
            return false;
        }
        if (k == Key::ENTER) {
            console::CLS(BOX_RIGHT - 1, bottom_row() - 1, BOX_LEFT + 1, top_row() + 1,
                         console::erase::RECTANGLE);
            return true;
        }
    }
}

// Shows the topic's text page by page. Returns false when the user left at a page prompt
// (next says how); otherwise status is the outcome and a link may have been found.
bool show_text(HelpText& help, HelpStatus& status, Topic& topic, bool& linked, Next& next) {
    HelpLine line;
    if (!read_help_line(help, line) || !help_line_begins(line, "/*")) {
        status = HELP_CORRUPTED;
        return true;
    }
    int32_t row = top_row() + 2;
    show_line(line, row);
    for (;;) {
        if (!read_help_line(help, line)) {
            status = HELP_CORRUPTED;
            return true;
        }
        if (help_line_begins(line, "*/")) {
            if (util::STRLEN(line) >= 3) {
                topic = line.sub(3, line.size());
                linked = true;
            }
            return true;
        }
        ++row;
        if (row > bottom_row() - 3) {
            if (!page_prompt(topic, next)) return false;
            row = top_row() + 2;
        }
        show_line(line, row);
    }
}

void show_message(HelpStatus status, const Topic& topic) {
    switch (status) {
        case HELP_NOT_OPENED:
            DISPLAY_ERROR("<Unable to open DORB.HLP>");
            break;
        case HELP_NOT_FOUND: {
            constexpr std::string_view sorry = "<Sorry.  No help for ";
            util::Text<console::SCREEN_COLUMNS> message(sorry);
            const std::size_t at = sorry.size();
            const auto length = static_cast<std::size_t>(util::STRLEN(topic));
            message.sub(at + 1, at + length).assign(topic);
            message.sub(at + length + 1, message.size()).assign(" available>");
            DISPLAY_ERROR(message);
            break;
        }
        case HELP_CORRUPTED:
            DISPLAY_ERROR("<DORB.HLP file corrupted>");
            break;
        case HELP_FOUND:
            break;
    }
}

// The final prompt: a link goes on with any key; otherwise ? asks for help on help and
// Escape or Enter leave.
Next final_prompt(Topic& topic, bool linked) {
    show_prompt();
    for (;;) {
        const Key k = console::INKEY(false);
        // Escape always leaves: topics that link in a circle would otherwise never let go.
        if (linked) return k == Key::ESCAPE ? Next::leave : Next::restart;
        if (k == Key::HELP) {
            topic = HELP_ON_HELP_TOPIC;
            return Next::restart;
        }
        if (k == Key::ESCAPE || k == Key::ENTER) return Next::leave;
    }
}

}  // namespace

void HELP(HelpText& help, util::TextView topic_asked) {
    const SavedColours saved;
    Topic topic(topic_asked);
    load_help_text(help);
    for (;;) {
        util::UPCASE(TOPIC_LENGTH, topic);
        bool linked = false;
        draw_window(topic);
        HelpStatus status = HELP_NOT_FOUND;
        if (help.open_failed) {
            status = HELP_NOT_OPENED;
        } else if (!topic.blank()) {
            status = find_help_topic(help, topic);
        }
        Next next = Next::leave;
        if (status == HELP_FOUND && !show_text(help, status, topic, linked, next)) {
            if (next == Next::leave) break;
            continue;
        }
        show_message(status, topic);
        if (final_prompt(topic, linked) == Next::leave) break;
    }
    console::RESTORE_SYSTEM_COLOR();
    console::CLS(BOX_RIGHT, BOX_BOTTOM, BOX_LEFT, top_row(), console::erase::RECTANGLE);
    saved.restore();
}

}  // namespace dorb::fields
