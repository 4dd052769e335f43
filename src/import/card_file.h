#pragma once
// A past-performance card file: one comma-separated line of 1,435 fields per horse, read whole
// into memory and split into its races. Every size is bounded: the file, a line and the field
// ends kept per line; what is kept besides the bytes is a small multiple of them, since an end
// takes at least a byte of the file and four of memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_dimensions.h"
#include "import/card_fields.h"
#include "util/text.h"
#include "util/whole_file.h"

namespace dorb::import {

inline constexpr std::size_t MAX_CARD_BYTES = 64u << 20;
inline constexpr std::size_t MAX_LINE_BYTES = 256u << 10;

// The fields of one line that the importer reads; fields past the end of a short line are empty.
class CardLine {
  public:
    // Field number 1..CARD_FIELDS, unquoted; empty for any other number and for a field that is
    // not read (card_fields.h).
    std::string_view field(int32_t number) const {
        if (number < 1 || number > count_ || !IS_READ[static_cast<std::size_t>(number)]) return {};
        uint32_t begin = number == 1 ? 0 : ends_[number - 2] + 1;
        uint32_t end = ends_[number - 1];
        if (quoted_ && begin < end && line_[begin] == '"') {
            ++begin;
            --end;
        }
        return {line_ + begin, end - begin};
    }
    int32_t line_number() const { return line_number_; }

  private:
    friend class Card;
    const char* line_ = nullptr;
    // Where each field read ends from the line's start: the next field starts one byte later.
    const uint32_t* ends_ = nullptr;
    int32_t line_number_ = 0;
    int16_t count_ = 0;
    // The fields still wear their quotes, none of them doubled; else they were unquoted in place.
    bool quoted_ = false;
};
static_assert(CARD_FIELDS <= INT16_MAX);

// Where and why a card could not be read.
struct CardError {
    int32_t line = 0;   // 0: the file as a whole
    int32_t field = 0;  // 0: the line as a whole
    std::string reason;
};

// One race of the card: its lines in file order.
struct CardRace {
    util::Text<card::TRACK_LENGTH> track;  // upper case, blank-padded
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t race_number = 0;
    std::span<const CardLine* const> lines;
};

class Card {
  public:
    // Takes the file's bytes; the fields are views into them.
    bool parse(util::FileBytes bytes, CardError& error);
    // In order of track, date and race number.
    const std::vector<CardRace>& races() const { return races_; }

  private:
    util::FileBytes bytes_;
    // The ends kept of every line, one line after another: fewer than its bytes, and room for
    // one line more.
    std::unique_ptr<uint32_t[]> field_ends_;
    std::vector<CardLine> lines_;
    // The lines of every race, one race after another.
    std::vector<const CardLine*> race_lines_;
    std::vector<CardRace> races_;
};

// Reads a regular file of at most MAX_CARD_BYTES; false with the reason otherwise.
bool read_card_file(const char* path, util::FileBytes& bytes, CardError& error);

}  // namespace dorb::import
