/*
 * Plays a queued script back to whoever reads and captures what is written, using fixed arrays for
 * both. Entries from input_read_ up to input_size_ are still unread; push adds at the end and
 * read_byte takes from the front. A script that outgrows its array, or a reader that goes on after
 * the end, aborts the program.
 */
#include "console/scripted_terminal.h"

#include <cstdio>
#include <cstdlib>

namespace dorb::console {

void ScriptedTerminal::push(int16_t entry) {
    if (input_size_ == input_.size()) {
        // Move what is still unread to the front.
        std::size_t kept = 0;
        // Copying upwards is fine although the ranges may overlap, since kept never passes i. With
        // 8000 of 8192 entries read, the last 192 move to the front.
        for (std::size_t i = input_read_; i < input_size_; ++i) input_[kept++] = input_[i];
        input_read_ = 0;
        input_size_ = kept;
        if (input_size_ == input_.size()) {
            std::fputs("ScriptedTerminal: input script too long\n", stderr);
            std::abort();
        }
    }
    input_[input_size_++] = entry;
}

void ScriptedTerminal::queue_input(std::string_view bytes) {
    // Going through unsigned char keeps byte 0xFF at 255; as a signed char it would become -1,
    // which is PAUSE.
    for (char c : bytes) push(static_cast<int16_t>(static_cast<unsigned char>(c)));
}

void ScriptedTerminal::queue_pause() {
    push(PAUSE);
}

void ScriptedTerminal::set_listener(Listener listener, void* context) {
    listener_ = listener;
    listener_context_ = context;
}

void ScriptedTerminal::clear_output() {
    output_size_ = 0;
    overflowed_ = false;
}

bool ScriptedTerminal::write_bytes(const char* data, std::size_t size) {
    ++write_count_;
    if (listener_ != nullptr) listener_(listener_context_, data, size);
    if (overflowed_ || output_size_ + size > output_.size()) {
        // A write that does not fit is dropped whole, and the flag drops later ones too, so the
        // capture stays an unbroken beginning of the output. The caller still sees success.
        overflowed_ = true;
        return true;
    }
    for (std::size_t i = 0; i < size; ++i) output_[output_size_++] = data[i];
    return true;
}

ReadStatus ScriptedTerminal::read_byte(unsigned char& byte, int32_t timeout_ms) {
    while (input_read_ < input_size_) {
        // A pause is used up by whichever read meets it, timed or blocking.
        const int16_t next = input_[input_read_++];
        if (next == PAUSE) {
            if (timeout_ms >= 0) return ReadStatus::timeout;
            continue;  // a blocking read waits through the gap
        }
        byte = static_cast<unsigned char>(next);
        return ReadStatus::byte;
    }
    // The typist has stopped: a timed read sees silence, a blocking one the end.
    return timeout_ms >= 0 ? ReadStatus::timeout : ReadStatus::end_of_input;
}

void ScriptedTerminal::end_of_input() {
    // Counted before the comparison, so 100 calls pass and the 101st aborts.
    if (++end_of_input_count_ > END_OF_INPUT_LIMIT) {
        std::fprintf(stderr,
                     "ScriptedTerminal: the code under test kept reading after the end of its "
                     "script (%d times)\n",
                     static_cast<int>(END_OF_INPUT_LIMIT));
        std::abort();
    }
}

}  // namespace dorb::console
