// Today's track and date.

#include "card/race_card.h"
#include "card/track_file.h"
#include "console/colour.h"
#include "console/screen_output.h"
#include "fields/field_editors.h"
#include "screens/screen_cycle.h"
#include "screens/screen_style.h"
#include "screens/screens.h"

namespace dorb::screens {

namespace {

using card::RACE_CARD;

// In the order left, top, right, bottom, whereas the drawing calls take right and bottom first.
constexpr Box BOX{6, 7, 74, 17};
constexpr char TRACK_PROMPT[] = "Enter Track Abbreviation for Site of Today's Race...";
constexpr char DATE_PROMPT[] = "Enter Date of Today's Race..........................";
constexpr int32_t PROMPT_COLUMN = 9;
constexpr int32_t TRACK_ROW = 11;
constexpr int32_t DATE_ROW = 13;
// First column inside the brackets, one past the frame in draw_labels: the track has 65 to 67
// between brackets at 64 and 68.
constexpr int32_t TRACK_COLUMN = 65;
// The date has 63 to 70, its slashes included, between brackets at 62 and 71. Move these columns
// and the frames together.
constexpr int32_t DATE_COLUMN = 63;

class TrackScreen final : public ScreenCycle {
  public:
    TrackScreen(fields::HelpText& help, util::TextRef track_name, fields::DateReference& dates)
        : ScreenCycle(1, help), TRACK_NAME(track_name), dates_(dates) {}

  private:
    // Field numbers in the order the cursor walks them; DATE, the last, doubles as field_count.
    enum { TRACK = 1, DATE = 2 };

    Box box() const override { return BOX; }
    int32_t field_count() const override { return DATE; }

    void draw_labels() override {
        console::PUTSCREEN(PROMPT_COLUMN, TRACK_ROW, TRACK_PROMPT);
        console::PUTSCREEN(64, TRACK_ROW, "[   ]");
        console::PUTSCREEN(PROMPT_COLUMN, DATE_ROW, DATE_PROMPT);
        console::PUTSCREEN(62, DATE_ROW, "[  /  /  ]");
    }

    void show_values() override {
        fields::SHOW_NAME(RACE_CARD.TODAY_TRACK, TRACK_COLUMN, TRACK_ROW);
        fields::SHOW_DATE(RACE_CARD.TODAY_DATE, DATE_COLUMN, DATE_ROW);
        // A redraw, for instance after help, paints a new frame without the title, so the name is
        // looked up and written again. A blank abbreviation has nothing to look up.
        if (!RACE_CARD.TODAY_TRACK.blank()) show_track_name();
    }

    // After this the cycle shows the values again but does not redraw the frame, which is why the
    // title has to be removed here.
    void clear_values() override {
        RACE_CARD.TODAY_TRACK.clear();
        TRACK_NAME.fill();
        RACE_CARD.TODAY_DATE = card::MISSING;
        // The name of the track just cleared must not stay on the box.
        erase_title();
    }

    Field field() const override {
        if (CURRENT_FIELD == TRACK)
            return {.prompt = {TRACK_PROMPT, PROMPT_COLUMN, TRACK_ROW},
                    .help_topic = "TRACK TODAY"};
        return {.prompt = {DATE_PROMPT, PROMPT_COLUMN, DATE_ROW}, .help_topic = "DATE TODAY"};
    }

    void enter(fields::EditExit& KEY) override {
        if (CURRENT_FIELD == TRACK) {
            // A blank default: + and - only ring the bell.
            fields::ENTER_NAME(KEY, RACE_CARD.TODAY_TRACK, " ", TRACK_COLUMN, TRACK_ROW);
        } else {
            // Today's date is completed from the system date, not from an earlier entry.
            fields::RESET_DEFAULT_DATE(dates_);
            fields::ENTER_DATE(KEY, RACE_CARD.TODAY_DATE, dates_, DATE_COLUMN, DATE_ROW);
        }
    }

    void show_field() override {
        if (CURRENT_FIELD == TRACK) {
            fields::SHOW_NAME(RACE_CARD.TODAY_TRACK, TRACK_COLUMN, TRACK_ROW);
        } else {
            fields::SHOW_DATE(RACE_CARD.TODAY_DATE, DATE_COLUMN, DATE_ROW);
        }
    }

    void after_edit(fields::EditExit&) override {
        // Relies on the cursor not having moved yet: CURRENT_FIELD is still the field just edited,
        // so an edit of the date leaves the title alone.
        if (CURRENT_FIELD != TRACK || RACE_CARD.TODAY_TRACK.blank()) return;
        // The title is centred, so a shorter name would leave the ends of a longer one standing
        // unless the edge is redrawn first.
        erase_title();
        show_track_name();
    }

    bool find_missing() override {
        // Tested in screen order, so with both fields empty the cursor goes to the track. The
        // cycle then shows the message and edits the field chosen here.
        if (RACE_CARD.TODAY_TRACK.blank()) {
            CURRENT_FIELD = TRACK;
        } else if (RACE_CARD.TODAY_DATE == card::MISSING) {
            CURRENT_FIELD = DATE;
        } else {
            return false;
        }
        return true;
    }

    void erase_title() {
        frame_colour();
        // Redraws the top edge from column 7 to 73, between the corners at 6 and 74, which stay as
        // they are.
        console::DRAWLINE(BOX.right - 1, BOX.top, BOX.left + 1, BOX.top);
        console::RESTORE_DEFAULT_COLOR();
    }

    // Looks the abbreviation up, shows it in the track file's spelling and the name on the box.
    void show_track_name() {
        int32_t status = 0;
        card::GET_TRACK_NAME(status, TRACK_NAME, RACE_CARD.TODAY_TRACK);
        fields::SHOW_NAME(RACE_CARD.TODAY_TRACK, TRACK_COLUMN, TRACK_ROW);
        show_box_title(BOX.top, TRACK_NAME);
    }

    // Refers to the caller's text, which the lookup fills and clearing blanks, so the name
    // outlives this screen object.
    util::TextRef TRACK_NAME;
    fields::DateReference& dates_;
};

}  // namespace

void TRACK_SCREEN(fields::EditExit& KEY, fields::HelpText& help, util::TextRef TRACK_NAME,
                  fields::DateReference& dates) {
    // A new object for each call starts at the track field and draws on its first pass. The values
    // live in RACE_CARD, so coming back shows what was keyed before.
    TrackScreen screen(help, TRACK_NAME, dates);
    screen.run(KEY);
}

}  // namespace dorb::screens
