#pragma once
// Screen tests run each screen on the virtual terminal, in a scratch directory holding a small
// track list and help file, with a fresh race card.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "fields/field_editors.h"
#include "fields/help.h"
#include "screens/race_selection_memory.h"
#include "support/edit_exit.h"
#include "support/virtual_terminal.h"

namespace dorb::screens::test {

using dorb::test::Key;
using dorb::test::Position;

// One step of a key script: text typed as it stands, or a named key.
struct Stroke {
    Stroke(const char* typed) : text(typed) {}
    Stroke(Key named_key) : key(named_key), named(true) {}
    std::string_view text;
    Key key = Key::Enter;
    bool named = false;
};

// Tracks of the scratch track list.
inline constexpr std::string_view LONG_TRACK_NAME = "Thirty-Five Character Track Name Xy";
// Text of the one help topic, "DATE TODAY".
inline constexpr std::string_view DATE_HELP_TEXT = "The date of the races run today.";

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }
    // A new terminal, an empty race card and the screens' run-long memory as at start-up.
    void fresh();
    dorb::test::VirtualTerminal& screen() { return *terminal_; }
    const dorb::test::VirtualTerminal& screen() const { return *terminal_; }

    void keys(std::initializer_list<Stroke> strokes);
    // The keys were enough: the screen never ran out of them.
    void expect_script_used() const {
        EXPECT_FALSE(screen().script_exhausted()) << screen().dump();
    }
    // The text was written to the terminal at some time.
    bool shown(std::string_view text) const {
        return screen().output().find(text) != std::string_view::npos;
    }
    // The screen text from (column, row), as long as expected, is expected.
    void expect_text(int32_t column, int32_t row, std::string_view expected) const;

    // What the driver keeps for the screens over a run.
    RaceSelectionMemory race_selection_memory;
    fields::DateReference dates;
    fields::HelpText help;

  private:
    std::optional<dorb::test::VirtualTerminal> terminal_;
};

// The day number of month/day/year (two-digit year).
int32_t day_number(int32_t month, int32_t day, int32_t year);

}  // namespace dorb::screens::test
