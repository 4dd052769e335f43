#pragma once
// A past-performance card file: one comma-separated line of 1,435 fields per horse, read whole
// into memory and split into its races. Every size is bounded: the file, a line and the fields
// kept per line; what is kept besides the bytes is a small multiple of them, since a line keeps
// only the fields it has.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorb::import {

inline constexpr int32_t CARD_FIELDS = 1435;
inline constexpr std::size_t MAX_CARD_BYTES = 64u << 20;
inline constexpr std::size_t MAX_LINE_BYTES = 256u << 10;

// Where one field lies in the card's bytes, unquoted.
struct FieldSpan {
    uint32_t start = 0;
    uint32_t length = 0;
};

// The fields of one line, unquoted; fields past the end of a short line are empty.
class CardLine {
  public:
    // Field number 1..CARD_FIELDS; empty for any other number.
    std::string_view field(int32_t number) const {
        if (number < 1 || number > count_) return {};
        const FieldSpan& span = fields_[static_cast<std::size_t>(number - 1)];
        return {bytes_ + span.start, span.length};
    }
    int32_t line_number() const { return line_number_; }

  private:
    friend class Card;
    const char* bytes_ = nullptr;
    const FieldSpan* fields_ = nullptr;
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
    std::span<const CardLine* const> lines;
};

class Card {
  public:
    // Takes the file's bytes; the fields are views into them, unquoted in place.
    bool parse(std::string bytes, CardError& error);
    // In order of track, date and race number.
    const std::vector<CardRace>& races() const { return races_; }

  private:
    std::string bytes_;
    // The fields of every line, one line after another.
    std::vector<FieldSpan> fields_;
    std::vector<CardLine> lines_;
    // The lines of every race, one race after another.
    std::vector<const CardLine*> race_lines_;
    std::vector<CardRace> races_;
};

// Reads a regular file of at most MAX_CARD_BYTES; false with the reason otherwise.
bool read_card_file(const char* path, std::string& bytes, CardError& error);

}  // namespace dorb::import
