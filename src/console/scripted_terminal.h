#pragma once
// A terminal for tests: input comes from a script of bytes, output is captured. Nothing here
// allocates, so whole sessions can run on it.

#include <array>
#include <cstdint>
#include <string_view>

#include "console/terminal.h"

namespace dorb::console {

class ScriptedTerminal final : public Terminal {
  public:
    // Receives every write as it happens (e.g. a terminal emulator).
    using Listener = void (*)(void* context, const char* data, std::size_t size);

    static constexpr std::size_t INPUT_CAPACITY = 8192;
    static constexpr std::size_t OUTPUT_CAPACITY = 256 * 1024;
    // Escapes handed out after the end of the script before the run is judged stuck.
    static constexpr int32_t END_OF_INPUT_LIMIT = 100;

    ScriptedTerminal() = default;

    void queue_input(std::string_view bytes);
    // A gap in the typing: the next read with a timeout times out (a lone ESC stays Escape).
    void queue_pause();
    void set_input_is_terminal(bool is_terminal) { input_is_terminal_ = is_terminal; }
    void set_window_size(int32_t columns, int32_t rows) { size_ = {columns, rows, true}; }
    void set_listener(Listener listener, void* context);

    // Output captured since the last clear (UTF-8, as the terminal receives it). When more
    // than OUTPUT_CAPACITY bytes arrive the capture stops and output_overflowed() is true.
    std::string_view output() const { return {output_.data(), output_size_}; }
    bool output_overflowed() const { return overflowed_; }
    void clear_output();
    // Number of write_bytes calls so far.
    int32_t write_count() const { return write_count_; }
    // True once a blocking read found the script empty; every such read is counted, and
    // after END_OF_INPUT_LIMIT of them the test program stops with a message on stderr.
    bool exhausted() const { return end_of_input_count_ > 0; }
    int32_t end_of_input_count() const { return end_of_input_count_; }

    bool write_bytes(const char* data, std::size_t size) override;
    ReadStatus read_byte(unsigned char& byte, int32_t timeout_ms) override;
    bool input_is_terminal() override { return input_is_terminal_; }
    WindowSize window_size() override { return size_; }
    void end_of_input() override;

  private:
    static constexpr int16_t PAUSE = -1;

    void push(int16_t entry);

    std::array<int16_t, INPUT_CAPACITY> input_{};
    std::size_t input_read_ = 0;
    std::size_t input_size_ = 0;
    std::array<char, OUTPUT_CAPACITY> output_{};
    std::size_t output_size_ = 0;
    bool overflowed_ = false;
    int32_t write_count_ = 0;
    int32_t end_of_input_count_ = 0;
    bool input_is_terminal_ = true;
    WindowSize size_{80, 24, true};
    Listener listener_ = nullptr;
    void* listener_context_ = nullptr;
};

}  // namespace dorb::console
