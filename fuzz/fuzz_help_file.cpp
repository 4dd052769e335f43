// A help file of arbitrary bytes: checking it and showing a topic from it never crashes, and
// the viewer hands control back once the keys say so.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/scripted_terminal.h"
#include "console/terminal.h"
#include "fields/help.h"
#include "fuzz_support.h"
#include "util/text.h"

namespace {

using namespace dorb;

std::optional<console::ScriptedTerminal> terminal;

// The topic the screens would ask for: the file's first line, so the fuzzer finds topics that
// exist without guessing them.
util::Text<30> first_line(const uint8_t* data, std::size_t size) {
    std::size_t length = 0;
    while (length < size && data[length] != '\n' && data[length] != '\r') ++length;
    return util::Text<30>(util::TextView(reinterpret_cast<const char*>(data), length));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enter_scratch_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::write_file("DORB.hlp", data, size);
    // A fresh keyboard per input, so each run depends on its input alone.
    terminal.emplace();
    console::set_terminal(&*terminal);
    fields::HelpText help;  // a new run's help text
    int32_t status = 0;
    util::Text<12> missing;
    fields::CHECK_HELP_FILE(help, status, missing);
    if (status != 0) fuzz::fail("the help file just written is missing");
    // Page through a long text, ask for help on help once, then leave.
    terminal->queue_input("\r\r\r?\r\r\r\r");
    for (int k = 0; k < 8; ++k) {
        terminal->queue_input("\x1b");
        terminal->queue_pause();
    }
    fields::HELP(help, first_line(data, size));
    return 0;
}
