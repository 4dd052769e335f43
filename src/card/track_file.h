#pragma once
// The track reference file "DORB.trk": track abbreviations and names, one track per line
// (abbreviation in columns 1-3, name from column 5), and the packed track codes of the card.

#include <cstdint>
#include <string_view>

#include "card/card_dimensions.h"
#include "util/text.h"

namespace dorb::card {

inline constexpr std::string_view TRACK_REFERENCE_FILE = "DORB.trk";
inline constexpr std::string_view UNKNOWN_TRACK = "?? <Unknown Track> ??";

// status 0 when the file exists; 1 when not, and name = "DORB.trk".
void CHECK_TRACK_FILE(int32_t& status, util::TextRef name);
// status 0 found: name = the track's name, code = the file's spelling of the abbreviation.
// status -1 not found: name = "?? <Unknown Track> ??", code unchanged.
// The list is opened on the first call and stays open for the run.
void GET_TRACK_NAME(int32_t& status, util::TextRef name, util::TextRef code);
// Packs an abbreviation of any length; see GET_TRACK_ID.
void pack_track_code(int32_t& id, util::TextView code);
// The id of an abbreviation of the card's length, its bytes packed first most significant.
constexpr int32_t track_id_of_packed(uint32_t packed) {
    return packed == 0x202020u ? MISSING : static_cast<int32_t>(packed);
}
// Packs an abbreviation, first character most significant; -1 for a blank one. Inline for the
// abbreviation of the card's length: a race file holds one in every paceline.
inline void GET_TRACK_ID(int32_t& id, util::TextView code) {
    static_assert(TRACK_LENGTH == 3, "three bytes packed below");
    if (code.size() != TRACK_LENGTH) {
        pack_track_code(id, code);
        return;
    }
    const auto byte = [&](std::size_t n) {
        return static_cast<uint32_t>(static_cast<uint8_t>(code[n]));
    };
    id = track_id_of_packed(byte(0) << 16 | byte(1) << 8 | byte(2));
}
// Unpacks a packed code; blanks for -1.
void GET_TRACK_CODE(int32_t id, util::TextRef code);

// Looks tracks up in another reference file than "DORB.trk" (for the batch tool); false when
// the name is blank or too long.
bool set_track_reference_file(util::TextView name);
// True once set_track_reference_file has named one.
bool track_reference_file_named();

// For a batch run: until the list is closed every answer is kept (sixteen tracks at a time), as
// though the list were the copy, even when the reference file itself is searched; a list of up
// to 16 KB is read once and searched in memory.
void hold_track_list();

// Closes the track list and forgets the answers kept; the next lookup opens the file afresh.
void close_track_list();

}  // namespace dorb::card
