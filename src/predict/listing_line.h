#pragma once
// One line of the predicted order: post position, name, the four shown values with their marks,
// the score and the recorded result; or the short line of a scratched entry.

#include <cstdint>

#include "card/race_card.h"
#include "util/text.h"

namespace dorb::predict {

inline constexpr std::size_t LINE_LENGTH = 80;
using Line = util::Text<LINE_LENGTH>;

// The values of an entry as listed; -999999 for an entry that has not run before.
struct ListedValues {
    float class_value = 0.0F;  // dollars per weighted finish
    float proven_class = 0.0F;
    float on_board = 0.0F;  // percent
    float speed = 0.0F;     // ratio x 1000
    float score = 0.0F;
};

// The strongest values of the field. Proven class needs no flag: its value is a flag itself.
struct ValueFlags {
    bool class_value = false;
    bool on_board = false;
    bool speed = false;
};

// The field of columns first..last with "(" before it and ")" after it.
util::TextRef bracketed(Line& line, std::size_t first, std::size_t last);
// A blank line with the post position and name in columns 4-26.
void entry_line(Line& line, int32_t post_position, util::TextView name);
// The name of the entry at a post position; blank for a post position the card cannot hold.
util::TextView name_at_post(const card::RaceCard& card, int32_t post_position);

// The last column of a listing line's post position and name: from the next one on, a line
// holds only printable ASCII.
inline constexpr std::size_t LISTING_NAME_LAST = 26;
// A listing line up to its last non-blank character, known without a search: a ranked line ends
// with its result's bracket or else with its score's last place, which is never blank; a
// scratched line with the mark in place of the name.
util::TextView logged_listing(const Line& line);

void ranked_line(Line& line, int32_t post_position, util::TextView name, const ListedValues& values,
                 const ValueFlags& flags, int32_t finish_position);
void scratched_line(Line& line, int32_t post_position);

}  // namespace dorb::predict
