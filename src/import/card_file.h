#pragma once
// A past-performance card file: one comma-separated line of 1,435 fields per horse, read whole
// into memory and split into its races. Every size is bounded: the file, a line and the fields
// kept per line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorb::import {

inline constexpr int32_t CARD_FIELDS = 1435;
inline constexpr std::size_t MAX_CARD_BYTES = 64u << 20;
inline constexpr std::size_t MAX_LINE_BYTES = 256u << 10;

// The fields of one line, unquoted; fields past the end of a short line are empty.
class CardLine {
  public:
    // Field number 1..CARD_FIELDS; empty for any other number.
    std::string_view field(int32_t number) const {
        return number >= 1 && number <= count_ ? fields_[static_cast<std::size_t>(number - 1)]
                                               : std::string_view();
    }
    int32_t line_number() const { return line_number_; }

  private:
    friend class CardSplitter;
    friend class Card;
    std::array<std::string_view, CARD_FIELDS> fields_{};
    int32_t count_ = 0;
    int32_t line_number_ = 0;
};

// Where and why a card could not be read.
struct CardError {
    int32_t line = 0;   // 0: the file as a whole
    int32_t field = 0;  // 0: the line as a whole
    std::string reason;
};

// One race of the card: its lines in file order.
struct CardRace {
    std::string track;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t race_number = 0;
    std::vector<const CardLine*> lines;
};

class Card {
  public:
    // Takes the file's bytes; the fields are views into them, unquoted in place.
    bool parse(std::string bytes, CardError& error);
    // In order of track, date and race number.
    const std::vector<CardRace>& races() const { return races_; }

  private:
    std::string bytes_;
    std::vector<CardLine> lines_;
    std::vector<CardRace> races_;
};

// Reads a regular file of at most MAX_CARD_BYTES; false with the reason otherwise.
bool read_card_file(const char* path, std::string& bytes, CardError& error);

}  // namespace dorb::import
