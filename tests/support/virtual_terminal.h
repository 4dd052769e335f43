#pragma once
// A virtual 80 x 24 terminal for screen tests.
//
// Constructing a VirtualTerminal makes it the program's terminal until it is destroyed: every
// byte the console sends is fed into a terminal emulator (libvterm), and keys queued with
// type() and press() are what INKEY reads, in the byte sequences a real terminal sends.
//
//     dorb::test::VirtualTerminal screen;
//     screen.type("nk");
//     screen.press(Key::Enter);
//     ENTER_LENGTHS(...);                       // runs until it has read its keys
//     EXPECT_EQ(screen.row(12), "  Lengths: nk");
//     EXPECT_EQ(screen.cell(14, 12).background, dorb::console::colour::BLUE);
//
// Queue all keys first, then call the code under test: it runs in the same thread and reads
// them as it goes. When it asks for a key after the script is used up, INKEY answers Escape
// (the program's way back out) and script_exhausted() becomes true; a test that expects its
// keys to be enough can check EXPECT_FALSE(screen.script_exhausted()). Code that keeps asking
// after END_OF_INPUT_LIMIT such answers stops the test program with a message, so a test never
// hangs.
//
// Rows and columns are 1-based, as in the console operations. Every query first flushes the
// console's output buffer.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/scripted_terminal.h"

struct VTerm;
struct VTermScreen;

namespace dorb::test {

enum class Key {
    Enter,
    Escape,
    Tab,
    ShiftTab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    Ins,
    Del,
    PageUp,
    PageDown,
    AltC,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
};

// The bytes a terminal (xterm) sends for the key.
std::string_view key_bytes(Key key);

struct Cell {
    std::string text;         // the character as UTF-8 ("" for a cell never written)
    int32_t foreground = -1;  // ANSI colour index; -1 for the terminal's default
    int32_t background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

struct Position {
    int32_t column = 0;
    int32_t row = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

class VirtualTerminal {
  public:
    explicit VirtualTerminal(int32_t columns = 80, int32_t rows = 24);
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    // Keys in: text as typed (UTF-8 for characters beyond ASCII), named keys, raw bytes.
    void type(std::string_view text);
    void press(Key key, int32_t times = 1);
    void send_bytes(std::string_view bytes);
    // Standard input as a file or pipe instead of the keyboard (PAUSE then reads a line).
    void set_input_is_terminal(bool is_terminal);
    bool script_exhausted() const { return scripted_.exhausted(); }
    // The screen stays as it stood when the code under test first asked for a key beyond the
    // script: for screens that tidy up as they are left.
    void hold_at_end_of_script() { hold_at_end_of_script_ = true; }

    // The screen.
    std::string row(int32_t row) const;  // without trailing blanks
    // length characters from (column, row), blanks kept.
    std::string text(int32_t column, int32_t row, int32_t length) const;
    Cell cell(int32_t column, int32_t row) const;
    Position cursor() const;
    // Every row, numbered, for failure messages: SCOPED_TRACE(screen.dump()).
    std::string dump() const;

    // The bytes as sent (UTF-8) since the last clear_output(), and the number of writes.
    std::string_view output() const;
    void clear_output();
    int32_t write_count() const;

    console::ScriptedTerminal& scripted() { return scripted_; }

  private:
    static void feed(void* context, const char* data, std::size_t size);

    enum class EscapeState { none, escape, csi };

    console::ScriptedTerminal scripted_;
    console::Terminal* previous_ = nullptr;
    VTerm* vterm_;
    VTermScreen* screen_;
    int32_t columns_;
    int32_t rows_;
    EscapeState escape_state_ = EscapeState::none;
    bool hold_at_end_of_script_ = false;
};

}  // namespace dorb::test
