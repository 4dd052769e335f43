/*
 * Turns the bytes of a card file into races, each holding pointers to its lines. Card::parse goes
 * through the text once: a line that is not blank is split, checked by read_race_key and matched
 * to its race through a hash of race_key. A counting pass then gathers the lines by race, and
 * race_before puts the races in order. Lines point into bytes_ and field_ends_, and races into
 * race_lines_, so the Card must outlive any use of its races. read_card_file comes first and
 * supplies the bytes.
 */
#include "import/card_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "import/field_values.h"
#include "import/line_fields.h"
#include "util/whole_file.h"

namespace dorb::import {

namespace {

// race_key leaves the race number two decimal digits, so a higher limit would let two races share
// a key.
constexpr int64_t LAST_RACE = 99;

bool is_blank_line(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

bool is_track_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The fields every line must hold for the card to be a card: the race it belongs to.
bool read_race_key(const CardLine& line, CardRace& race, CardError& error) {
    const std::string_view track = trimmed(line.field(field::TRACK));
    if (track.empty() || track.size() > card::TRACK_LENGTH ||
        !std::all_of(track.begin(), track.end(), is_track_character)) {
        error = {line.line_number(), field::TRACK, "not a track code"};
        return false;
    }
    CalendarDate date;
    if (read_date(line.field(field::DATE), date) != Reading::number) {
        error = {line.line_number(), field::DATE, "not a race date (YYYYMMDD)"};
        return false;
    }
    int64_t number = 0;
    // read_whole rounds before the range is checked: 0.5 reads as 1 and passes, 99.5 reads as 100
    // and is refused.
    if (read_whole(line.field(field::RACE), number) != Reading::number || number < 1 ||
        number > LAST_RACE) {
        error = {line.line_number(), field::RACE, "not a race number from 1 to 99"};
        return false;
    }
    race.track = util::TextView(track);
    std::transform(race.track.begin(), race.track.end(), race.track.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    race.year = date.year;
    race.month = date.month;
    race.day = date.day;
    race.race_number = static_cast<int32_t>(number);
    return true;
}

// One number for each race, so that a line finds its race in constant time.
uint64_t race_key(const CardRace& race) {
    // Each multiplier is larger than the greatest value added after it, so the parts cannot run
    // into each other. For May 11, 2024, race 7, the part below the track is 2024 * 13 + 5 =
    // 26317, then * 32 + 11 = 842155, then * 100 + 7 = 84215507.
    uint64_t key = 0;
    for (const char c : race.track) key = key * 256 + static_cast<unsigned char>(c);
    key = key * 10'000 + static_cast<uint64_t>(race.year);
    key = key * 13 + static_cast<uint64_t>(race.month);
    key = key * 32 + static_cast<uint64_t>(race.day);
    return key * 100 + static_cast<uint64_t>(race.race_number);
}

bool race_before(const CardRace& a, const CardRace& b) {
    // Blank-padded codes of letters and digits sort as the codes themselves.
    if (!(a.track == b.track)) return a.track.view() < b.track.view();
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    if (a.day != b.day) return a.day < b.day;
    return a.race_number < b.race_number;
}

}  // namespace

bool Card::parse(util::FileBytes bytes, CardError& error) {
    bytes_ = std::move(bytes);
    lines_.clear();
    race_lines_.clear();
    races_.clear();
    const std::string_view text = bytes_.view();
    if (const std::size_t at = text.find('\0'); at != std::string_view::npos) {
        const auto line = std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
        error = {static_cast<int32_t>(line) + 1, 0, "a NUL byte: not a text file"};
        return false;
    }
    // Every field but a line's first follows a comma, and a line's first a line end or nothing:
    // a line keeps no more ends than its bytes and one more.
    field_ends_ = std::make_unique_for_overwrite<uint32_t[]>(text.size() + 1 + LINE_ENDS_ROOM);
    uint32_t* next_ends = field_ends_.get();
    // Each line is checked as it is read: a bad line costs nothing beyond itself.
    std::unordered_map<uint64_t, uint32_t> race_of_key;
    // Entry i is the index in races_ of the race that lines_[i] belongs to.
    std::vector<uint32_t> race_of_line;
    int32_t line_number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++line_number;
        std::size_t length = end - start;
        if (length > 0 && text[start + length - 1] == '\r') --length;
        // Checked before the length is narrowed to 32 bits, and for blank lines too.
        if (length > MAX_LINE_BYTES) {
            error = {line_number, 0, "a line longer than any card line"};
            return false;
        }
        // A blank line is skipped but already counted, so errors give line numbers as they are in
        // the file.
        if (!is_blank_line(text.substr(start, length))) {
            const LineFields fields =
                split_line(bytes_.data() + start, static_cast<uint32_t>(length), next_ends);
            if (fields.unclosed != 0) {
                error = {line_number, fields.unclosed, "a quoted field is not closed"};
                return false;
            }
            CardLine line;
            line.line_ = bytes_.data() + start;
            line.ends_ = next_ends;
            line.count_ = static_cast<int16_t>(std::min(fields.count, CARD_FIELDS));
            line.line_number_ = line_number;
            line.quoted_ = fields.quoted;
            // split_line may write some ends past the last one kept, and the next line overwrites
            // them. A full line of 1,435 fields moves this on by 1,135, a line of 20 fields by 20.
            next_ends += std::min<int32_t>(line.count_, LAST_KEPT_END);
            CardRace key;
            if (!read_race_key(line, key, error)) return false;
            // A race is numbered by its first line; later lines find it even with other races
            // between.
            const auto [known, added] =
                race_of_key.try_emplace(race_key(key), static_cast<uint32_t>(races_.size()));
            if (added) races_.push_back(std::move(key));
            race_of_line.push_back(known->second);
            lines_.push_back(line);
        }
        start = end + 1;
    }
    if (lines_.empty()) {
        error = {0, 0, "no horses: not a card file"};
        return false;
    }
    // Each race's lines in file order, all in one place: a race costs no allocation of its own.
    std::vector<std::size_t> next(races_.size() + 1, 0);
    // Counts are stored one place up, so that the running sum turns them into starts. For lines of
    // races 0, 1, 0 the counts are 0, 2, 1 and the sums 0, 2, 3: race 0 has slots 0 and 1, race 1
    // has slot 2.
    for (const uint32_t race : race_of_line) ++next[race + 1];
    for (std::size_t r = 1; r < next.size(); ++r) next[r] += next[r - 1];
    race_lines_.resize(lines_.size());
    for (std::size_t r = 0; r < races_.size(); ++r)
        races_[r].lines = std::span(race_lines_).subspan(next[r], next[r + 1] - next[r]);
    // Pointers into lines_ are taken only now that it has stopped growing, since a reallocation
    // would leave them dangling. Each store moves its race's start on, so the spans had to be cut
    // before.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        race_lines_[next[race_of_line[i]]++] = &lines_[i];
    std::stable_sort(races_.begin(), races_.end(), race_before);
    return true;
}

bool read_card_file(const char* path, util::FileBytes& bytes, CardError& error) {
    switch (util::read_whole_file(path, MAX_CARD_BYTES, bytes)) {
        case util::WholeFileStatus::ok:
            return true;
        case util::WholeFileStatus::cannot_open:
        case util::WholeFileStatus::read_error:
            // errno must still be that of the failed read, so no other call may come before this.
            error = {0, 0, std::strerror(errno)};
            return false;
        case util::WholeFileStatus::not_regular:
            error = {0, 0, "not a regular file"};
            return false;
        case util::WholeFileStatus::too_large:
            error = {0, 0, "larger than any card file (64 MB)"};
            return false;
        case util::WholeFileStatus::shrank:
            error = {0, 0, "the file shrank while read"};
            return false;
    }
    return false;
}

}  // namespace dorb::import
