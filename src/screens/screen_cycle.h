#pragma once
// The cycle that every data-entry screen follows: draw the box and labels, show the values, edit
// one field at a time with its typed editor, offer help on "?", clear the screen's data on Alt-C,
// check that required fields are filled and end with the OK/Cancel verification.
//
// A screen derives from ScreenCycle and supplies its layout, its fields and its rules through the
// hooks below; grid screens replace the choice of the next field (choose) with their own
// navigation. A screen object lives for one call of its screen operation.

#include <cstdint>
#include <span>

#include "console/key_codes.h"
#include "fields/editing.h"
#include "fields/help.h"
#include "util/text.h"

namespace dorb::screens {

struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Clears what the previous screen or the help viewer left in the work area, then clears the box
// and draws its frame; WORK_BOTTOM_ROW becomes its bottom row. Leaves the default colours set.
void open_screen_box(const Box& b);

// The prompt of a field: either a label in front of the field (clear_to 0), rewritten in the
// prompt colours while the field is edited, or a text on the screen's prompt line, erased from
// its column to clear_to afterwards.
struct Prompt {
    util::TextView text;
    int32_t column = 0;
    int32_t row = 0;
    int32_t clear_to = 0;
};

// A line written in the default colours while a field is edited; erased afterwards unless it
// stays. An empty text is no hint.
struct Hint {
    util::TextView text;
    int32_t column = 0;
    int32_t row = 0;
    bool stays = false;
};

struct Field {
    Prompt prompt;
    util::TextView help_topic;
    // Enter moves to the next column instead of the next row.
    bool enter_moves_across = false;
    Hint hint{};
};

// The prompt and help topic of a screen's column, the texts held in place so that a table of
// them is constant data.
struct ColumnText {
    char prompt[50];
    char help_topic[16];
};

// What the cycle does with the cursor where the navigation has put it.
enum class Step {
    edit,       // edit the field under the cursor
    next_pass,  // the cursor moved: look again
    complete,   // past the last field: completion check and verification
};

class ScreenCycle {
  public:
    // Runs passes until the screen is accepted (KEY ACCEPTED) or left backwards (KEY ESCAPE).
    void run(fields::EditExit& KEY);

  protected:
    ScreenCycle(int32_t column_count, fields::HelpText& help)
        : COLUMN_COUNT(column_count), HELP_TEXT(help) {}
    ~ScreenCycle() = default;
    ScreenCycle(const ScreenCycle&) = delete;
    ScreenCycle& operator=(const ScreenCycle&) = delete;

    virtual Box box() const = 0;
    // Static labels and bracket frames, in the default colours; prompt-line screens set
    // PROMPT_ROW here.
    virtual void draw_labels() = 0;
    // Every field at its position.
    virtual void show_values() = 0;
    // Alt-C: every field the screen owns becomes missing (the cursor is reset by the cycle).
    virtual void clear_values() = 0;
    // The navigation; the default walks fields 1..field_count() of a single column.
    virtual Step choose(fields::EditExit KEY);
    virtual int32_t field_count() const { return 1; }
    // The field under the cursor.
    virtual Field field() const = 0;
    // Calls the field's editor; the editor's exit comes back in KEY.
    virtual void enter(fields::EditExit& KEY) = 0;
    // The field under the cursor again, after its edit.
    virtual void show_field() = 0;
    // Defaults and cross-checks after an edit ended with any key but Escape and "?".
    virtual void after_edit(fields::EditExit& KEY) { (void)KEY; }
    // Puts the cursor on the first required field that is missing; false when none is.
    virtual bool find_missing() { return false; }
    // Puts the cursor on the first field that breaks a rule of the screen and gives the message
    // to show; an empty message when none does.
    virtual util::TextView find_fault() { return {}; }
    // Keys that leave the screen from any field and from its OK/Cancel line, their exits handed
    // back in KEY.
    virtual std::span<const console::Key> exit_keys() const { return {}; }
    virtual void before_verification() {}
    // The verification ended with OK.
    virtual void accepted() {}

    int32_t CURRENT_FIELD = 1;  // the field, or the row on screens with columns
    int32_t CURRENT_COLUMN = 1;
    int32_t COLUMN_COUNT;

  private:
    void draw();
    bool is_exit_key(fields::EditExit KEY) const;
    // Both return true when the screen is left.
    bool edit_field(fields::EditExit& KEY);
    bool complete(fields::EditExit& KEY);

    fields::HelpText& HELP_TEXT;
    bool SCREEN_DRAWN = false;
};

}  // namespace dorb::screens
