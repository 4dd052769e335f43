#pragma once
// Shared set-up of the field editor tests: a fresh virtual terminal and editor state per test,
// and key scripts written as text with named keys in angle brackets ("nk<Enter>").

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "card/race_card.h"
#include "console/keyboard.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "support/edit_exit.h"
#include "support/virtual_terminal.h"

namespace dorb::fields::testing {

using test::Key;

inline Key named_key(std::string_view name) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static constexpr Named names[] = {
        {"Enter", Key::Enter},   {"Esc", Key::Escape}, {"Tab", Key::Tab},   {"STab", Key::ShiftTab},
        {"BS", Key::Backspace},  {"Up", Key::Up},      {"Down", Key::Down}, {"Left", Key::Left},
        {"Right", Key::Right},   {"Home", Key::Home},  {"End", Key::End},   {"Ins", Key::Ins},
        {"Del", Key::Del},       {"AltC", Key::AltC},  {"F1", Key::F1},     {"PgUp", Key::PageUp},
        {"PgDn", Key::PageDown}, {"F2", Key::F2},      {"F10", Key::F10},
    };
    for (const Named& n : names)
        if (n.name == name) return n.key;
    ADD_FAILURE() << "unknown key name " << name;
    return Key::Escape;
}

// Queues a script: characters as typed, <Name> for a named key.
inline void queue_keys(test::VirtualTerminal& screen, std::string_view script) {
    while (!script.empty()) {
        if (script[0] == '<') {
            const std::size_t close = script.find('>');
            if (close != std::string_view::npos && close > 1) {
                screen.press(named_key(script.substr(1, close - 1)));
                script.remove_prefix(close + 1);
                continue;
            }
        }
        screen.type(script.substr(0, 1));
        script.remove_prefix(1);
    }
}

class FieldTest : public ::testing::Test {
  protected:
    FieldTest() {
        card::SCREEN_LAYOUT = card::ScreenLayout{};
        ENABLE_ERROR_BELL();
        CLEAR_ERROR();
        CLEAR_VERIFY_SCREEN();
        CLEAR_INSERT_MODE();
        screen.clear_output();
    }

    void keys(std::string_view script) { queue_keys(screen, script); }
    // The script was read to its end and no further: one more key is the end of input.
    void expect_all_keys_read() {
        ASSERT_FALSE(screen.script_exhausted()) << "the editor wanted more keys";
        const console::Key extra = console::INKEY(false);
        EXPECT_TRUE(screen.script_exhausted())
            << "key " << static_cast<int32_t>(extra) << " was left unread";
    }
    bool shows(std::string_view text, int32_t row = 24) const {
        return screen.row(row).find(text) != std::string::npos;
    }

    test::VirtualTerminal screen;
    EditExit key{-99};  // no exit yet
};

}  // namespace dorb::fields::testing
