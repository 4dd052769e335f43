#pragma once
// The field editing framework: the two line editors, the message line, the insert-mode
// indicator, the OK/Cancel line, movement between fields and the stepping of list values.

#include <cstdint>
#include <span>
#include <string_view>

#include "console/key_codes.h"
#include "util/text.h"

namespace dorb::fields {

// How an editor ended. ACCEPTED to BELOW store the edited value; the others, and an exit key
// handed to the integer editor, leave the caller's variable as it was. The numbers are those of
// the keys that end an edit so (Enter on an empty field for ACCEPTED_EMPTY), so that an exit key
// hands itself back unchanged.
enum class EditExit : int32_t {
    ACCEPTED = 0,
    ACCEPTED_EMPTY = 13,
    NEXT = 9,
    PREVIOUS = 1015,
    ABOVE = 1072,
    BELOW = 1080,
    ESCAPE = 27,
    HELP = 63,
    CLEAR = 1046,
    NEXT_VALUE = 43,
    PREVIOUS_VALUE = 45,
};

// The exit of an edit ended by key: an exit key, or a key that ends every edit.
constexpr EditExit exit_by_key(console::Key key) {
    return static_cast<EditExit>(key);
}

// The system's messages, shown with DISPLAY_ERROR.
namespace message {
inline constexpr std::string_view ILLEGAL_ENTRY = "<Illegal Entry>";
inline constexpr std::string_view INPUT_REQUIRED = "<Input Required>";
inline constexpr std::string_view FILE_OPEN_ERROR = "<File Open Error>";
inline constexpr std::string_view FILE_READ_ERROR = "<File Read Error>";
inline constexpr std::string_view FILE_WRITE_ERROR = "<File Write Error>";
inline constexpr std::string_view SEX_AGE_MISMATCH = "<Sex/Age Mismatch>";
inline constexpr std::string_view AGE_RESTRICTION_MISMATCH = "<Age/Restriction Mismatch>";
inline constexpr std::string_view FINISH_STARTERS_MISMATCH = "<Finish/Starters Mismatch>";
inline constexpr std::string_view DEAD_HEAT_NOT_MARKED = "<Dead Heat Not Marked>";
inline constexpr std::string_view PAYOFF_FINISH_MISMATCH = "<Payoff/Finish Mismatch>";
}  // namespace message

inline constexpr int32_t TEXT_FIELD_MAX = 80;
inline constexpr int32_t INTEGER_FIELD_MAX = 40;

// Edits text in place at (column, row) in a field of maximum characters (1..80). The caller
// has drawn the field already. Typed text is capitalised as a name when the field is redrawn.
void ENTER_TEXT_STRING(EditExit& exit, util::TextRef text, int32_t maximum, int32_t column,
                       int32_t row);
// Edits a whole number right-aligned in a field of width characters (1..40); digits and blanks
// only. A field left empty gives blank_value. The exit_keys end the edit at once with
// exit = exit_by_key(the key), the value as it was.
void ENTER_INTEGER_VALUE(EditExit& exit, int32_t blank_value, int32_t& value, int32_t width,
                         int32_t column, int32_t row, std::span<const console::Key> exit_keys = {});

// The message line: message centred on the status row in bold yellow, with the bell.
void DISPLAY_ERROR(util::TextView message);
// Removes a shown message and puts the OK/Cancel line back.
void CLEAR_ERROR();
void DISABLE_ERROR_BELL();
void ENABLE_ERROR_BELL();

// The "Insert" indicator at column 73 of the insert label row.
void DISPLAY_INSERT_MODE();
void CLEAR_INSERT_MODE();
void INSERT_MODE_LABEL(bool on);

// The OK/Cancel line on the status row: exit ACCEPTED for OK, ESCAPE for Cancel, or the exit of
// Escape, Alt-C, Up, or one of exit_keys, which end it at once.
void VERIFY_SCREEN(EditExit& exit, std::span<const console::Key> exit_keys = {});
void DISPLAY_VERIFY_SCREEN();
void CLEAR_VERIFY_SCREEN();
void ENTER_VERIFICATION(EditExit& exit, int32_t cancel_column, int32_t ok_column, int32_t row,
                        std::span<const console::Key> exit_keys = {});

// Moves a screen's field cursor by the exit of the last edit. advance may be the same
// variable as column or row.
void NEXT_FIELD(int32_t last_column, int32_t& column, int32_t& row, int32_t& advance,
                EditExit exit);
// The next (direction 0) or previous (any other direction) value of a list field, wrapping
// within minimum..maximum; a missing or out-of-range value gives the default, or the end.
void ADJACENT_VALUE(int32_t& value, int32_t default_value, int32_t step, int32_t maximum,
                    int32_t minimum, int32_t direction);

}  // namespace dorb::fields
