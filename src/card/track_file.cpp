#include "card/track_file.h"

#include <array>
#include <cstring>
#include <span>

#include "card/race_card.h"
#include "util/command_line.h"
#include "util/data_files.h"
#include "util/file_units.h"
#include "util/text_utils.h"

namespace dorb::card {

namespace {

constexpr std::size_t FILE_NAME_LENGTH = 77;  // name as read from the reference file
constexpr std::size_t COPY_NAME_LENGTH = 40;  // name as kept in the scratch copy
constexpr std::size_t NAME_FIRST = 5;
constexpr std::size_t PATH_LENGTH = 1024;

using Line = util::Text<NAME_FIRST - 1 + FILE_NAME_LENGTH>;
using Path = util::Text<PATH_LENGTH>;

// The answer to one key, kept: a batch of races asks for the same few tracks again and again.
struct Answer {
    TrackCode key;
    bool found = false;
    TrackCode code;
    util::Text<COPY_NAME_LENGTH> name;
};
constexpr std::size_t ANSWERS_KEPT = 16;

// A search reads the list a block at a time and looks at each line where it lies.
constexpr std::size_t SEARCH_BLOCK = 16 * 1024;

struct TrackLookup {
    int32_t unit = MISSING;
    bool list_ready = false;
    bool file_failed = false;
    // The list searched is the copy taken on opening, which nothing else can change; or the
    // caller takes the list as it was at the first look-up.
    bool copied = false;
    std::array<Answer, ANSWERS_KEPT> answers{};
    std::size_t answers_kept = 0;
    std::size_t next_answer = 0;  // the slot the next answer takes, oldest first
    // A batch run takes the list as it is when first read.
    bool held = false;
    // A held list that fits one search block stays in it: its bytes, searched without a read.
    bool in_block = false;
    std::size_t block_bytes = 0;
    std::array<char, SEARCH_BLOCK> block;
};

// The run's track list: the reference file, and the look-up in it.
struct TrackList {
    // The reference file's name; the batch tool may name another one, then taken as given.
    Path reference_file{TRACK_REFERENCE_FILE};
    bool reference_named = false;
    TrackLookup lookup;
};

TrackList tracks;

// TEMP up to its first blank; empty when unset or too long to be taken whole.
std::size_t temp_directory(Path& directory) {
    util::Text<4> variable("TEMP");
    util::GET_ENVIRONMENT_VARIABLE(directory, variable);
    std::size_t length = 0;
    while (length < directory.size() && directory[length] != util::BLANK) ++length;
    return length < directory.size() ? length : 0;
}

// TEMP, a "/" unless it ends in one, then "T$", the two-digit unit and ".tmp".
bool scratch_name(Path& name, int32_t unit) {
    Path directory;
    std::size_t length = temp_directory(directory);
    if (length == 0) return false;
    util::Text<9> leaf("/T$  .tmp");
    util::CVTINT(leaf.sub(4, 5), 2, 2, unit);
    const util::TextView tail = directory[length - 1] == '/' ? leaf.sub(2, 9) : leaf.sub(1, 9);
    if (length + tail.size() >= name.size()) return false;
    name.sub(1, length).assign(directory.sub(1, length));
    name.sub(length + 1, name.size()).assign(tail);
    return true;
}

using CopyLine = util::Text<NAME_FIRST - 1 + COPY_NAME_LENGTH>;

// Writes the whole list into the copy; true only when all of it is there (flushed, and the copy
// as long as what was written: a full disk may fail a write only when the buffer goes out).
bool copy_list(int32_t copy) {
    Line line;
    int32_t length = 0;
    int64_t written = 0;
    util::IoStatus status;
    while ((status = util::read_record(tracks.lookup.unit, line, length)) == util::IoStatus::ok) {
        CopyLine kept(line);
        kept[NAME_FIRST - 2] = util::BLANK;
        if (util::write_record(copy, kept) != util::IoStatus::ok) return false;
        written += static_cast<int64_t>(CopyLine::length) + 1;
    }
    return status == util::IoStatus::end_of_file && util::flush_file(copy) == util::IoStatus::ok &&
           util::file_size(copy) == written;
}

// Copies the reference list (names cut to 40) into a scratch file that vanishes when closed.
// When the copy cannot be made whole the reference file itself is searched.
void copy_to_scratch() {
    int32_t copy = 0;
    util::NEXT_AVAILABLE_UNIT(copy);
    Path name;
    if (!scratch_name(name, copy) ||
        util::open_file(copy, name, util::FileMode::scratch) != util::IoStatus::ok)
        return;
    if (!copy_list(copy)) {
        util::close_file(copy);
        util::rewind_file(tracks.lookup.unit);
        return;
    }
    util::close_file(tracks.lookup.unit);
    tracks.lookup.unit = copy;
    tracks.lookup.copied = true;
}

void open_list() {
    if (tracks.lookup.unit != MISSING) util::close_file(tracks.lookup.unit);
    util::NEXT_AVAILABLE_UNIT(tracks.lookup.unit);
    if (util::open_file(tracks.lookup.unit, tracks.reference_file, util::FileMode::read_existing) ==
        util::IoStatus::ok) {
        tracks.lookup.copied = false;
        tracks.lookup.answers_kept = 0;
        copy_to_scratch();
    } else {
        tracks.lookup.unit = MISSING;
        tracks.lookup.file_failed = true;
    }
    tracks.lookup.list_ready = true;
}

const Answer* kept_answer(const TrackCode& key) {
    for (std::size_t i = 0; i < tracks.lookup.answers_kept; ++i)
        if (tracks.lookup.answers[i].key == key) return &tracks.lookup.answers[i];
    return nullptr;
}

// Read from the reference file itself, only the last track found is kept: the file may change.
void keep_answer(const Answer& answer) {
    if (!tracks.lookup.copied && !tracks.lookup.held) {
        if (!answer.found) return;
        tracks.lookup.answers[0] = answer;
        tracks.lookup.answers_kept = 1;
        return;
    }
    tracks.lookup.answers[tracks.lookup.next_answer] = answer;
    tracks.lookup.next_answer = (tracks.lookup.next_answer + 1) % ANSWERS_KEPT;
    if (tracks.lookup.answers_kept < ANSWERS_KEPT) ++tracks.lookup.answers_kept;
}

// The line's abbreviation is the key, without regard to case; a short line reads as though
// padded with blanks.
bool starts_with_key(util::TextView line, const TrackCode& key) {
    for (std::size_t i = 0; i < TRACK_LENGTH; ++i) {
        const char c = i < line.size() ? line[i] : util::BLANK;
        if (util::upper_case(c) != key[i]) return false;
    }
    return true;
}

void take_line(util::TextView text, const TrackCode& key, util::TextRef name, util::TextRef code) {
    const Line line(text);
    const TrackCode abbreviation(line.sub(1, TRACK_LENGTH));
    code.assign(abbreviation);
    name.assign(line.sub(NAME_FIRST, line.size()));
    Answer answer;
    answer.key = key;
    answer.found = true;
    answer.code = abbreviation;
    answer.name = name;
    keep_answer(answer);
}

// Searches the list from its top; the first line with the key wins. A line is what a record
// read of it holds: without its line end, a carriage return before that dropped, the rest of a
// line longer than a block not looked at.
bool search(const TrackCode& key, util::TextRef name, util::TextRef code) {
    if (!tracks.lookup.in_block && util::rewind_file(tracks.lookup.unit) != util::IoStatus::ok)
        return false;
    const std::span<char> block(tracks.lookup.block);
    std::size_t held = 0;       // the start of a line that goes on past the block
    bool rest_of_line = false;  // the block starts inside a line already looked at
    bool first_block = true;
    const auto found = [&](util::TextView text) {
        if (rest_of_line || !starts_with_key(text, key)) return false;
        take_line(text, key, name, code);
        return true;
    };
    while (true) {
        std::size_t read = tracks.lookup.block_bytes;
        if (!tracks.lookup.in_block &&
            util::read_rest(tracks.lookup.unit, block.subspan(held), read) != util::IoStatus::ok)
            return false;
        const bool list_ended = held + read < block.size();
        if (tracks.lookup.held && list_ended && first_block) {
            tracks.lookup.in_block = true;
            tracks.lookup.block_bytes = read;
        }
        const char* line = block.data();
        const char* const end = line + held + read;
        while (line != end) {
            const auto* line_end = static_cast<const char*>(
                std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
            if (line_end == nullptr && !list_ended) break;
            const char* next = line_end == nullptr ? end : line_end + 1;
            if (line_end == nullptr)
                line_end = end;
            else if (line_end != line && line_end[-1] == '\r')
                --line_end;
            if (found(util::TextView(line, static_cast<std::size_t>(line_end - line)))) return true;
            rest_of_line = false;
            line = next;
        }
        if (list_ended) break;
        first_block = false;
        held = static_cast<std::size_t>(end - line);
        if (held == block.size()) {
            // A line longer than the block: its start is all a record of it would hold.
            if (found(util::TextView(line, held))) return true;
            rest_of_line = true;
            held = 0;
        } else {
            std::memmove(block.data(), line, held);
        }
    }
    // Only a list read to its end tells that the track is not in it.
    Answer answer;
    answer.key = key;
    keep_answer(answer);
    return false;
}

}  // namespace

void CHECK_TRACK_FILE(int32_t& status, util::TextRef name) {
    const bool found = tracks.reference_named
                           ? util::file_readable(tracks.reference_file)
                           : util::find_data_file(TRACK_REFERENCE_FILE, tracks.reference_file);
    if (found) {
        status = 0;
        tracks.lookup.file_failed = false;
    } else {
        status = 1;
        tracks.lookup.file_failed = true;
        name.assign(tracks.reference_file.sub(1, util::STRLEN(tracks.reference_file)));
    }
}

void GET_TRACK_NAME(int32_t& status, util::TextRef name, util::TextRef code) {
    if (!tracks.lookup.list_ready) open_list();
    bool found = false;
    if (!tracks.lookup.file_failed) {
        TrackCode key(code.sub(1, TRACK_LENGTH));
        util::UPCASE(TRACK_LENGTH, key);
        if (const Answer* answer = kept_answer(key)) {
            found = answer->found;
            if (found) {
                code.assign(answer->code);
                name.assign(answer->name);
            }
        } else {
            found = search(key, name, code);
        }
    }
    if (found) {
        status = 0;
    } else {
        status = -1;
        name.assign(UNKNOWN_TRACK);
    }
}

void pack_track_code(int32_t& id, util::TextView code) {
    if (util::is_blank(code)) {
        id = MISSING;
        return;
    }
    // Unsigned: characters above 127 count as their code-page value.
    uint32_t packed = 0;
    for (char c : code) packed = packed * 256u + static_cast<unsigned char>(c);
    id = static_cast<int32_t>(packed);
}

void GET_TRACK_CODE(int32_t id, util::TextRef code) {
    if (id == MISSING) {
        code.fill();
        return;
    }
    uint32_t packed = static_cast<uint32_t>(id);
    for (std::size_t p = code.size(); p >= 1; --p) {
        code[p - 1] = static_cast<char>(packed % 256u);
        packed >>= 8;
    }
}

void hold_track_list() {
    tracks.lookup.held = true;
}

void close_track_list() {
    if (tracks.lookup.unit != MISSING) util::close_file(tracks.lookup.unit);
    tracks.lookup = TrackLookup{};
}

bool set_track_reference_file(util::TextView name) {
    if (util::STRLEN(name) <= 0 || name.size() > tracks.reference_file.size()) return false;
    close_track_list();
    tracks.reference_file = name;
    tracks.reference_named = true;
    return true;
}

bool track_reference_file_named() {
    return tracks.reference_named;
}

}  // namespace dorb::card
