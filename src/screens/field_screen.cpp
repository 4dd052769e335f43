// The whole field of a loaded race on one screen, one post position a line: scratch and take
// scratches back, open a horse's screens, or predict.

#include <algorithm>
#include <array>

#include "card/labels.h"
#include "card/race_card.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/help.h"
#include "screens/entry_slot.h"
#include "screens/screen_cycle.h"
#include "screens/screen_style.h"
#include "screens/screens.h"

namespace dorb::screens {

namespace {

using card::RACE_CARD;
using console::Key;
using console::PUTSCREEN;

// The box stands on the frame's two rules, so that 20 posts fit between them; the rules are
// put back when the screen is left.
constexpr Box BOX{1, 2, 79, 23};
// Row 3, so twenty posts take rows 3 to 22, right above the bottom edge on row 23.
constexpr int32_t FIRST_ROW = BOX.top + 1;
constexpr int32_t LINE_COLUMN = BOX.left + 1;
// The 77 places between the side edges, screen columns 2 to 78.
constexpr std::size_t LINE_WIDTH = BOX.right - BOX.left - 1;
using Line = util::Text<LINE_WIDTH>;

// Screen columns of the values.
constexpr int32_t POST_COLUMN = 3;
constexpr int32_t NAME_COLUMN = 7;
constexpr int32_t SEX_COLUMN = 28;
constexpr int32_t AGE_COLUMN = 32;
constexpr int32_t WEIGHT_COLUMN = 36;
constexpr int32_t RECORD_COLUMN = 43;  // starts-wins-places-shows, two places each
constexpr int32_t RECORD_PARTS = 4;
constexpr int32_t RACES_COLUMN = 60;
constexpr int32_t STREAK_COLUMN = 67;
constexpr int32_t MORNING_LINE_COLUMN = 71;  // odds to one dollar, up to 999.99
constexpr int32_t MORNING_LINE_WIDTH = 6;

struct Heading {
    int32_t column;
    char text[20];
};
// Written on the top edge over their columns, a blank either side.
constexpr std::array<Heading, 9> HEADINGS{{{3, "PP"},
                                           {7, "Horse"},
                                           {27, "Sex"},
                                           {31, "Age"},
                                           {36, "Wgt"},
                                           {40, "This Year S-W-P-S"},
                                           {59, "Races"},
                                           {66, "Fav"},
                                           {73, "M/L"}}};
constexpr char KEYS[] = "Up/Down/Home/End Move  Enter Open  S Scratch  P Predict  ? Help  Esc Back";
constexpr char HELP_TOPIC[] = "FIELD";

// The part of a line under screen columns first..first+width-1.
util::TextRef at(Line& line, int32_t first, int32_t width) {
    // Places in the line count from 1 and the line starts at screen column 2. The weight, columns
    // 36 to 38, is therefore places 35 to 37.
    const auto from = static_cast<std::size_t>(first - LINE_COLUMN + 1);
    return line.sub(from, from + static_cast<std::size_t>(width) - 1);
}

void compose_record(Line& line, int32_t post) {
    const std::array<int32_t, RECORD_PARTS> record{
        RACE_CARD.RECORD_STARTS(post, 1), RACE_CARD.RECORD_WINS(post, 1),
        RACE_CARD.RECORD_PLACES(post, 1), RACE_CARD.RECORD_SHOWS(post, 1)};
    // A record with nothing given stays blank, without dashes. As soon as one part is given, all
    // four are written.
    if (std::all_of(record.begin(), record.end(), [](int32_t v) { return v == card::MISSING; }))
        return;
    for (int32_t k = 0; k < RECORD_PARTS; ++k) {
        // The parts stand at columns 43, 46, 49 and 52, with dashes between them at 45, 48 and 51.
        const int32_t column = RECORD_COLUMN + 3 * k;
        card::LABEL_VALUE(at(line, column, 2), 2, record[static_cast<std::size_t>(k)]);
        if (k < RECORD_PARTS - 1) at(line, column + 2, 1).assign("-");
    }
}

void compose(Line& line, int32_t post) {
    line.clear();
    card::LABEL_VALUE(at(line, POST_COLUMN, 2), 2, post);
    if (RACE_CARD.is_scratched(post)) {
        at(line, NAME_COLUMN, static_cast<int32_t>(SCRATCH_MARK.size())).assign(SCRATCH_MARK);
        return;
    }
    card::LABEL_NAME(at(line, NAME_COLUMN, card::NAME_LENGTH), horse_name(post));
    card::LABEL_SEX(at(line, SEX_COLUMN, 1), RACE_CARD.ENTRY_SEX(post));
    card::LABEL_VALUE(at(line, AGE_COLUMN, 2), 2, RACE_CARD.ENTRY_AGE(post));
    card::LABEL_VALUE(at(line, WEIGHT_COLUMN, 3), 3, RACE_CARD.TODAY_WEIGHT(post));
    compose_record(line, post);
    card::LABEL_VALUE(at(line, RACES_COLUMN, 2), 2, RACE_CARD.PACELINE_COUNT(post));
    card::LABEL_VALUE(at(line, STREAK_COLUMN, 2), 2, RACE_CARD.FAVORITE_STREAK(post));
    card::label_money(at(line, MORNING_LINE_COLUMN, MORNING_LINE_WIDTH),
                      RACE_CARD.MORNING_LINE(post));
}

// The status row under the box, from its first column: the jockey and the trainer of the
// highlighted horse.
constexpr int32_t JOCKEY_LABEL_COLUMN = 3;
constexpr int32_t TRAINER_LABEL_COLUMN = 37;
constexpr int32_t PERSON_OFFSET = 8;  // from a label to its name
using Detail = util::Text<TRAINER_LABEL_COLUMN + PERSON_OFFSET + card::PERSON_NAME_LENGTH - 1>;

// False when the post is scratched or neither name is known: the row then stays empty.
bool compose_detail(Detail& detail, int32_t post) {
    detail.clear();
    if (RACE_CARD.is_scratched(post) ||
        (RACE_CARD.JOCKEY(post).blank() && RACE_CARD.TRAINER(post).blank()))
        return false;
    const auto put = [&](int32_t column, util::TextView label, util::TextView name) {
        const auto first = static_cast<std::size_t>(column);
        detail.sub(first, first + label.size() - 1).assign(label);
        detail.sub(first + PERSON_OFFSET, first + PERSON_OFFSET + card::PERSON_NAME_LENGTH - 1)
            .assign(name);
    };
    put(JOCKEY_LABEL_COLUMN, "Jockey", RACE_CARD.JOCKEY(post));
    put(TRAINER_LABEL_COLUMN, "Trainer", RACE_CARD.TRAINER(post));
    return true;
}

class FieldScreen {
  public:
    FieldScreen(fields::HelpText& help, int32_t post_count, int32_t post, FieldChanged changed)
        : HELP_TEXT(help), COUNT(post_count), CURRENT(post), CHANGED(changed) {}

    void run(fields::EditExit& KEY) {
        draw();
        for (;;) {
            const Key k = console::INKEY(false);
            if (ERROR_SHOWN) {
                // The message goes, and no OK/Cancel line comes back: this screen has none.
                fields::CLEAR_ERROR();
                fields::CLEAR_VERIFY_SCREEN();
                ERROR_SHOWN = false;
                show_detail();
            }
            if (k == console::character_key('S') || k == console::character_key('s')) {
                toggle_scratch();
                continue;
            }
            if (k == console::character_key('P') || k == console::character_key('p')) {
                leave(KEY, fields::EditExit::ACCEPTED);
                return;
            }
            switch (k) {
                case Key::UP:
                    move_to(CURRENT - 1);
                    break;
                case Key::DOWN:
                    move_to(CURRENT + 1);
                    break;
                case Key::HOME:
                    move_to(1);
                    break;
                case Key::END:
                    move_to(COUNT);
                    break;
                case Key::HELP:
                case Key::F1:
                    fields::HELP(HELP_TEXT, HELP_TOPIC);
                    draw();
                    break;
                case Key::ENTER:
                case Key::ESCAPE:
                    leave(KEY, k == Key::ENTER ? fields::EditExit::ACCEPTED_EMPTY
                                               : fields::EditExit::ESCAPE);
                    return;
                default:
                    break;
            }
        }
    }

    int32_t current() const { return CURRENT; }

  private:
    void draw() {
        fields::CLEAR_VERIFY_SCREEN();
        open_screen_box(BOX);
        frame_colour();
        for (const Heading& h : HEADINGS) {
            PUTSCREEN(h.column - 1, BOX.top, " ");
            PUTSCREEN(0, 0, h.text);
            PUTSCREEN(0, 0, " ");
        }
        show_box_title(BOX.bottom, KEYS);
        for (int32_t post = 1; post <= COUNT; ++post) show(post);
        show_detail();
    }

    void show_detail() {
        fields::CLEAR_VERIFY_SCREEN();
        Detail detail;
        if (compose_detail(detail, CURRENT)) {
            console::RESTORE_SYSTEM_COLOR();
            PUTSCREEN(1, card::SCREEN_LAYOUT.STATUS_ROW, detail);
            console::RESTORE_DEFAULT_COLOR();
        }
        console::CURSOR(POST_COLUMN, FIRST_ROW + CURRENT - 1);
    }

    void show(int32_t post) {
        Line line;
        compose(line, post);
        // The highlight follows CURRENT, so a caller must change CURRENT before it redraws a line.
        if (post == CURRENT) {
            input_colour();
        } else {
            console::RESTORE_DEFAULT_COLOR();
        }
        PUTSCREEN(LINE_COLUMN, FIRST_ROW + post - 1, line);
        console::RESTORE_DEFAULT_COLOR();
        // Parks the cursor on the current post, even when the line just drawn was another one.
        console::CURSOR(POST_COLUMN, FIRST_ROW + CURRENT - 1);
    }

    void move_to(int32_t post) {
        const int32_t previous = CURRENT;
        CURRENT = std::clamp(post, 1, COUNT);
        show(previous);
        show(CURRENT);
        if (CURRENT != previous) show_detail();
    }

    // A scratch taken here keeps the horse's data until the race is saved, so it can be taken
    // back; a post that was reset when it was scratched has nothing to come back to.
    void toggle_scratch() {
        if (!RACE_CARD.is_scratched(CURRENT)) {
            RACE_CARD.set_scratched(CURRENT, true);
        } else if (!horse_name(CURRENT).blank()) {
            RACE_CARD.set_scratched(CURRENT, false);
        } else {
            fields::DISPLAY_ERROR(fields::message::ILLEGAL_ENTRY);
            ERROR_SHOWN = true;
            return;
        }
        show(CURRENT);
        show_detail();
        CHANGED(CURRENT);
    }

    void leave(fields::EditExit& KEY, fields::EditExit code) {
        fields::DISPLAY_VERIFY_SCREEN();  // the screens that follow have OK and Cancel
        console::RESTORE_SYSTEM_COLOR();
        console::CLS(console::SCREEN_COLUMNS, BOX.bottom, 1, BOX.top, console::erase::RECTANGLE);
        console::DRAWLINE(BOX.right, BOX.top, BOX.left, BOX.top);
        console::DRAWLINE(BOX.right, BOX.bottom, BOX.left, BOX.bottom);
        card::SCREEN_LAYOUT.WORK_BOTTOM_ROW = 0;
        KEY = code;
    }

    fields::HelpText& HELP_TEXT;
    int32_t COUNT;
    int32_t CURRENT;
    FieldChanged CHANGED;
    bool ERROR_SHOWN = false;
};

}  // namespace

void field_screen(fields::EditExit& KEY, fields::HelpText& help, int32_t& ENTRY,
                  FieldChanged changed) {
    const int32_t count = std::clamp(RACE_CARD.ENTRY_COUNT, 0, card::ENTRY_SLOTS);
    if (count == 0) {
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    FieldScreen screen(help, count, std::clamp(ENTRY, 1, count), changed);
    screen.run(KEY);
    ENTRY = screen.current();
}

}  // namespace dorb::screens
