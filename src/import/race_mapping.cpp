/*
 * Turns the text fields of one race's card lines into the global RACE_CARD. map_race calls
 * DATA_INITIALIZATION, takes the race's own fields from its first line, picks the running horses
 * in post order, then has a HorseMapper fill one slot for each. They share one Mapper, which reads
 * numbers, checks their range and files warnings under the post and paceline last given to its at,
 * so at must be called before work on another horse or past race. Several readers give MISSING
 * without a warning, so the warnings do not list every gap.
 */
#include "import/race_mapping.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "card/horse_name.h"
#include "card/imported_values.h"
#include "card/labels.h"
#include "card/person_name.h"
#include "card/race_card.h"
#include "card/track_file.h"
#include "import/card_fields.h"
#include "import/field_values.h"

namespace dorb::import {

namespace {

using card::MISSING;
using card::RACE_CARD;

using card::HEAVIEST;
using card::LARGEST_EARNINGS;
using card::LARGEST_PRICE;
using card::LIGHTEST;
using card::OLDEST;
using card::YOUNGEST;
constexpr int64_t MOST_RECORD_COUNT = 99;

// Changes only a to z, whatever the locale; digits and bytes above ASCII pass through.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper_case(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

// A code of at most two letters, in upper case; a longer text is no such code.
class ShortCode {
  public:
    explicit ShortCode(std::string_view text) {
        // A longer text leaves size_ at 0, so it matches no real code. The check also keeps the
        // loop within letters_.
        if (text.size() > sizeof letters_) return;
        size_ = text.size();
        for (std::size_t i = 0; i < size_; ++i) letters_[i] = upper(text[i]);
    }
    // The code must be given in upper case, since only the stored text was converted: "mo" is held
    // as MO and equals "MO".
    bool operator==(std::string_view code) const {
        return std::string_view(letters_, size_) == code;
    }

  private:
    char letters_[2] = {};
    std::size_t size_ = 0;
};

// The field's text fit for a warning: printable ASCII only, and not too long.
std::string shown(std::string_view field) {
    constexpr std::size_t SHOWN_LENGTH = 20;
    std::string result;
    // Trimming comes before the cut, so leading blanks do not use up the 20 characters. A byte
    // above ASCII becomes '?' whether char is signed (negative, so below 0x20) or unsigned (0x80
    // or more).
    for (char c : trimmed(field).substr(0, SHOWN_LENGTH)) result += c >= 0x20 && c < 0x7F ? c : '?';
    return result;
}

// Holds the place that warnings are filed under, and the readers shared by today's race and the
// past races. It keeps a reference to the caller's list, which must outlive it.
class Mapper {
  public:
    explicit Mapper(std::vector<Warning>& warnings) : warnings_(warnings) {}

    // The place stays in force until the next call: after at(3, 2) a bad weight is filed under
    // post 3, paceline 2.
    void at(int32_t post, int32_t paceline) {
        post_ = post;
        paceline_ = paceline;
    }

    // The implicit this counts as argument 1, so for the attribute the format is argument 2 and
    // its values start at 3.
    __attribute__((format(printf, 2, 3))) void warn(const char* format, ...) {
        char text[160];
        va_list arguments;
        va_start(arguments, format);
        // Cuts a text of more than 159 characters instead of writing past the buffer.
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        warnings_.push_back({post_, paceline_, text});
    }

    // Not given; a warning unless the field is empty.
    int32_t unread(std::string_view text, const char* what) {
        if (!trimmed(text).empty())
            warn("%s '%s' is not a number, left out", what, shown(text).c_str());
        return MISSING;
    }

    // A whole number within lowest..highest; not given (with a warning) otherwise.
    int32_t ranged(std::string_view text, int64_t lowest, int64_t highest, const char* what) {
        int64_t value = 0;
        if (read_whole(text, value) != Reading::number) return unread(text, what);
        // Tested on 64 bits before the cast, so a value too large for int32_t cannot wrap into the
        // range. With limits 0 to 99, a 100 gives a warning and MISSING.
        if (value >= lowest && value <= highest) return static_cast<int32_t>(value);
        warn("%s %lld outside %lld to %lld, left out", what, static_cast<long long>(value),
             static_cast<long long>(lowest), static_cast<long long>(highest));
        return MISSING;
    }

    // Dollars; above the field's largest held there, so that the class still ranks as rich.
    int32_t money(std::string_view text, int64_t largest, const char* what) {
        int64_t value = 0;
        if (read_whole(text, value) != Reading::number) return unread(text, what);
        bool held = false;
        const int32_t dollars = card::held_money(value, largest, held);
        if (held) {
            warn("%s %lld held at %lld", what, static_cast<long long>(value),
                 static_cast<long long>(largest));
            // Marks the warning that warn has just added, so nothing may be added in between. Only
            // the pointer is stored: `what` must outlive the warnings, as the string literals
            // passed here do.
            warnings_.back().money_held = what;
            warnings_.back().largest = largest;
        }
        if (dollars == MISSING)
            warn("%s %lld outside 0 to %lld, left out", what, static_cast<long long>(value),
                 static_cast<long long>(largest));
        return dollars;
    }

    // The nearest of the standard distances within reach of the yards.
    int32_t distance(std::string_view text) {
        int64_t yards = 0;
        const Reading reading = read_whole(text, yards);
        if (reading != Reading::number) return unread(text, "distance");
        const int32_t nearest = card::standard_distance(yards);
        if (nearest == MISSING)
            warn("distance %lld yards is not a standard distance, left out",
                 static_cast<long long>(std::llabs(yards)));
        return nearest;
    }

    // The fields of a race's class on a line: today's race, or a past race's (its first).
    struct RaceClassFields {
        int32_t type;
        int32_t classification;
        int32_t surface;
        int32_t claiming_price;
        int32_t purse;
    };

    // The class of the race whose fields lie `offset` fields after those given; the price is
    // read from whichever field the kind of race is priced by.
    void race_class(const CardLine& line, const RaceClassFields& at, int32_t offset,
                    int32_t& class_code, int32_t& price) {
        // For a past race k the offset is k - 1, so past race 3 reads each field two places after
        // the first race's; today's race passes 0.
        const std::string_view type = trimmed(line.field(at.type + offset));
        const std::string_view surface = trimmed(line.field(at.surface + offset));
        const card::RaceKind kind = race_kind(ShortCode(type));
        // An unknown type does not end the work: class_code_of still gets the kind `other`, and a
        // price is still read. An empty type goes the same way without a warning.
        if (kind == card::RaceKind::other && !type.empty())
            warn("race type '%s' unknown, class left out", shown(upper_case(type)).c_str());
        class_code = card::class_code_of(kind, line.field(at.classification + offset),
                                         surface == "T" || surface == "t");
        // Only the field that prices this kind of race is read, so a bad number in the other one
        // gives no warning.
        price = card::priced_by_claim(kind)
                    ? money(line.field(at.claiming_price + offset), LARGEST_PRICE, "claiming price")
                    : money(line.field(at.purse + offset), LARGEST_PRICE, "purse");
    }

  private:
    // Case does not matter, as ShortCode holds upper case. A text of more than two letters matches
    // nothing and ends up as `other`.
    static card::RaceKind race_kind(const ShortCode& type) {
        using card::RaceKind;
        if (type == "S") return RaceKind::maiden_special_weight;
        if (type == "M" || type == "MO") return RaceKind::maiden_claiming;
        if (type == "C" || type == "CO") return RaceKind::claiming;
        if (type == "A" || type == "AO" || type == "R") return RaceKind::allowance;
        if (type == "T") return RaceKind::handicap;
        if (type == "N" || type == "G1" || type == "G2" || type == "G3" || type == "NO")
            return RaceKind::stakes;
        return RaceKind::other;
    }

    std::vector<Warning>& warnings_;
    int32_t post_ = 0;
    int32_t paceline_ = 0;
};

int32_t age_group(std::string_view restriction) {
    // Only the first two characters count, so "BUF" reads as BU; uncut, it would be too long for
    // ShortCode and match nothing. A restriction not listed gives MISSING without a warning.
    const ShortCode code(trimmed(restriction).substr(0, 2));
    if (code == "AO") return card::AGE_TWO;
    if (code == "BO") return card::AGE_THREE;
    if (code == "BU") return card::AGE_THREE_UP;
    if (code == "CU" || code == "DU") return card::AGE_FOUR_UP;
    return MISSING;
}

int32_t year_of(std::string_view text) {
    int64_t year = 0;
    // The limits refuse year 0 and more than four digits, and keep the cast in range. No warning
    // is given.
    return read_whole(text, year) == Reading::number && year > 0 && year < 10000
               ? static_cast<int32_t>(year)
               : MISSING;
}

// A horse that is to get a slot. The line is not owned, so the race it belongs to must outlive
// this.
struct Horse {
    int32_t post = 0;
    const CardLine* line = nullptr;
};

// Fills one slot from one card line. It holds references to the mapper, race and line, so it must
// not outlive them; map_race makes one for a single call of map.
class HorseMapper {
  public:
    HorseMapper(Mapper& mapper, const CardRace& race, const CardLine& line, int32_t slot)
        : mapper_(mapper), race_(race), line_(line), slot_(slot) {}

    // The order matters: paceline reads POST_POSITION back, and sex takes the age stored just
    // before it. ENTRY_NAME, TRAINER and JOCKEY are indexed by post, the other fields here by
    // slot: with post 2 scratched, the horse at post 3 gets slot 2, but its name is stored under
    // 3.
    void map(int32_t post) {
        card::RaceCard& c = RACE_CARD;
        c.POST_POSITION(slot_) = post;
        c.set_scratched(slot_, false);
        card::horse_name(line_.field(field::NAME), c.ENTRY_NAME(post));
        c.ENTRY_AGE(slot_) = age();
        c.ENTRY_SEX(slot_) = sex(c.ENTRY_AGE(slot_));
        c.TODAY_WEIGHT(slot_) =
            mapper_.ranged(line_.field(field::WEIGHT), LIGHTEST, HEAVIEST, "weight");
        c.MORNING_LINE(slot_) = morning_line();
        c.TRAINER(post) = person(line_.field(field::TRAINER));
        c.JOCKEY(post) = person(line_.field(field::JOCKEY));
        for (int32_t y = 1; y <= card::RECORD_YEARS; ++y) record(y);
        c.FAVORITE_STREAK(slot_) = favourite_streak();
        // Counts up to the first past race not given. The bound is tested first, so paceline is
        // not called with a number above PACELINES.
        int32_t count = 0;
        while (count < card::PACELINES && paceline(count + 1)) ++count;
        c.PACELINE_COUNT(slot_) = count;
    }

  private:
    // Odds to one dollar ("2.50" for 5-2) in hundredths.
    int32_t morning_line() {
        const std::string_view text = line_.field(field::MORNING_LINE);
        int64_t thousandths = 0;
        if (read_thousandths(text, thousandths) != Reading::number)
            return mapper_.unread(text, "morning line");
        // Adding 5 rounds to the nearest hundredth: 2.495 is 2495 thousandths, and (2495 + 5) / 10
        // = 250, which is 2.50.
        const int64_t hundredths = (thousandths + 5) / 10;
        const card::schema::Range legal = card::schema::legal_of(card::FieldId::MORNING_LINE);
        // The sign is tested on the thousandths because a small negative rounds to 0: (-4 + 5) /
        // 10 = 0. The cap before the cast keeps a huge value from wrapping into the legal range.
        if (thousandths >= 0 &&
            legal.holds(static_cast<int32_t>(std::min<int64_t>(hundredths, INT32_MAX))))
            return static_cast<int32_t>(hundredths);
        mapper_.warn("morning line '%s' outside 0.00 to %d.%02d, left out", shown(text).c_str(),
                     legal.highest / 100, legal.highest % 100);
        return MISSING;
    }

    // A trainer's or jockey's name in the card's one form.
    static card::PersonName person(std::string_view field) {
        std::string text(trimmed(field));
        // Replaced byte for byte, so the length stays the same. The cast to unsigned char keeps
        // accented letters from being passed as negative numbers.
        for (char& c : text) c = card::latin1_to_cp437(static_cast<unsigned char>(c));
        return card::person_name_from_card(util::TextView(text));
    }

    // The values of one kind lie side by side and k counts from 1: k = 1 gives the field `first`
    // itself, k = 3 gives first + 2.
    std::string_view past_field(int32_t first, int32_t k) const {
        return line_.field(first + k - 1);
    }

    int32_t age() {
        int64_t born = 0;
        const Reading reading = read_whole(line_.field(field::BIRTH_YEAR), born);
        if (reading != Reading::number)
            return mapper_.unread(line_.field(field::BIRTH_YEAR), "year of birth");
        // ranged is called for its warning: the number is known to lie outside 0 to 99, so the
        // result is MISSING.
        if (born < 0 || born > 99)
            return mapper_.ranged(line_.field(field::BIRTH_YEAR), 0, 99, "year of birth");
        // Two digits are put in the 2000s unless that would place the birth after the race's year.
        // In a 2004 race, 01 gives 2001 and age 3, while 98 gives 2098, taken back to 1998 and age
        // 6.
        int64_t year = 2000 + born;
        if (year > race_.year) year -= 100;
        const int64_t age = race_.year - year;
        if (age >= YOUNGEST && age <= OLDEST) return static_cast<int32_t>(age);
        mapper_.warn("age %lld outside %lld to %lld, left out", static_cast<long long>(age),
                     static_cast<long long>(YOUNGEST), static_cast<long long>(OLDEST));
        return MISSING;
    }

    int32_t sex(int32_t age) {
        const std::string_view text = trimmed(line_.field(field::SEX));
        if (text.empty()) return MISSING;
        // A longer text becomes '?' so that it is not judged by its first letter; the warning
        // still shows the field's own text.
        const char letter = text.size() == 1 ? upper(text[0]) : '?';
        const int32_t code = card::sex_code(letter, age);
        if (code != MISSING) return code;
        if (letter == 'R')
            mapper_.warn("ridgling of unknown age, sex left out");
        else
            mapper_.warn("sex '%s' unknown, left out", shown(text).c_str());
        return MISSING;
    }

    // Year 1 is the race's year, year 2 the one before; each is found in whichever of the two
    // record blocks names it, and a year neither names is all zeros.
    void record(int32_t y) {
        card::RaceCard& c = RACE_CARD;
        // In a 2004 race y = 1 looks for 2004 and y = 2 for 2003. If both blocks name the same
        // year, the first one is used.
        const int32_t wanted = race_.year - (y - 1);
        int32_t block = 0;
        if (year_of(line_.field(field::RECORD_FIRST)) == wanted)
            block = field::RECORD_FIRST;
        else if (year_of(line_.field(field::RECORD_SECOND)) == wanted)
            block = field::RECORD_SECOND;
        if (block == 0) {
            c.RECORD_STARTS(slot_, y) = 0;
            c.RECORD_WINS(slot_, y) = 0;
            c.RECORD_PLACES(slot_, y) = 0;
            c.RECORD_SHOWS(slot_, y) = 0;
            c.RECORD_EARNINGS(slot_, y) = 0;
            return;
        }
        // The fields follow the block's year in a fixed order: starts, wins, places, shows and
        // earnings at block + 1 to block + 5.
        c.RECORD_STARTS(slot_, y) =
            mapper_.ranged(line_.field(block + 1), 0, MOST_RECORD_COUNT, "starts");
        c.RECORD_WINS(slot_, y) =
            mapper_.ranged(line_.field(block + 2), 0, MOST_RECORD_COUNT, "wins");
        c.RECORD_PLACES(slot_, y) =
            mapper_.ranged(line_.field(block + 3), 0, MOST_RECORD_COUNT, "places");
        c.RECORD_SHOWS(slot_, y) =
            mapper_.ranged(line_.field(block + 4), 0, MOST_RECORD_COUNT, "shows");
        c.RECORD_EARNINGS(slot_, y) =
            mapper_.money(line_.field(block + 5), LARGEST_EARNINGS, "earnings");
    }

    int32_t favourite_streak() const {
        int32_t streak = 0;
        // Counts from past race 1 and stops at the first without a "1": the values 1, 1, 0, 1 give
        // 2.
        while (streak < card::PACELINES && trimmed(past_field(past::FAVOURITE, streak + 1)) == "1")
            ++streak;
        return streak;
    }

    // A number from 1 to 20, else not given: a letter marks trouble, a larger number a field
    // too large for the card.
    int32_t call(int32_t first, int32_t k) const {
        int64_t value = 0;
        return read_whole(past_field(first, k), value) == Reading::number
                   ? card::call_position(value)
                   : MISSING;
    }

    int32_t lengths(int32_t k, int32_t finish) {
        // A winner is 0 lengths behind whatever the field holds. The finish call must therefore be
        // known before this is called.
        if (finish == 1) return 0;
        int64_t behind = 0;  // thousandths of a length
        if (read_thousandths(past_field(past::LENGTHS, k), behind) != Reading::number)
            return mapper_.unread(past_field(past::LENGTHS, k), "lengths");
        // A horse not placed first cannot be told from a gap when the field is 0, so that counts
        // as not given, without a warning.
        if (behind == 0) return MISSING;
        if (behind < 0) {
            mapper_.warn("lengths behind below 0, left out");
            return MISSING;
        }
        bool held = false;
        const int32_t lengths = card::lengths_behind(behind, held);
        if (held)
            mapper_.warn("%lld.%03lld lengths behind held at 99 3/4",
                         static_cast<long long>(behind / THOUSANDTHS),
                         static_cast<long long>(behind % THOUSANDTHS));
        return lengths;
    }

    // Hundredths of a second, to the nearest fifth.
    int32_t time(int32_t k) {
        int64_t thousandths = 0;
        if (read_thousandths(past_field(past::TIME, k), thousandths) != Reading::number)
            return mapper_.unread(past_field(past::TIME, k), "time");
        // Zero or less counts as no time and gives no warning, unlike a time that time_in_fifths
        // refuses.
        if (thousandths <= 0) return MISSING;
        const int32_t fifths = card::time_in_fifths(thousandths);
        if (fifths == MISSING)
            mapper_.warn("time %lld.%03lld seconds outside 0:00.2 to 9:59.4, left out",
                         static_cast<long long>(thousandths / THOUSANDTHS),
                         static_cast<long long>(thousandths % THOUSANDTHS));
        return fifths;
    }

    int32_t speed_index(int32_t k) const {
        // SPEED_RATING comes first; VENDOR_SPEED is tried when that is no number or
        // card::speed_index refuses it. The call only tests: the value returned is the one read.
        for (int32_t first : {past::SPEED_RATING, past::VENDOR_SPEED}) {
            int64_t value = 0;
            if (read_whole(past_field(first, k), value) == Reading::number &&
                card::speed_index(value) != MISSING)
                return static_cast<int32_t>(value);
        }
        return MISSING;
    }

    int32_t track(int32_t k) const {
        std::string_view code = trimmed(past_field(past::TRACK_CODE, k));
        if (code.empty()) code = trimmed(past_field(past::TRACK, k));
        card::TrackCode track;
        // Ends at the shorter of the two lengths, so a long code is cut to TRACK_LENGTH and a
        // short one leaves the rest of track as constructed.
        for (std::size_t i = 0; i < code.size() && i < card::TRACK_LENGTH; ++i)
            track[i] = upper(card::latin1_to_cp437(static_cast<unsigned char>(code[i])));
        int32_t id = MISSING;
        card::GET_TRACK_ID(id, track);
        return id;
    }

    // False when past race k is not given: the pacelines end there.
    bool paceline(int32_t k) {
        const int32_t post = RACE_CARD.POST_POSITION(slot_);
        // Set before the date is read, so that a bad date is filed under this past race.
        mapper_.at(post, k);
        CalendarDate date;
        // The date decides whether the past race counts, so it is read before anything is stored:
        // an empty or invalid one leaves paceline k of the slot untouched.
        switch (read_date(past_field(past::DATE, k), date)) {
            case Reading::empty:
                return false;
            case Reading::invalid:
                mapper_.warn("date '%s' is not a date, this and older past races left out",
                             shown(past_field(past::DATE, k)).c_str());
                return false;
            case Reading::number:
                break;
        }
        card::RaceCard& c = RACE_CARD;
        c.PL_DATE(slot_, k) = day_number_of(date);
        c.PL_TRACK(slot_, k) = track(k);
        c.PL_DISTANCE(slot_, k) = mapper_.distance(past_field(past::DISTANCE, k));
        c.PL_CONDITION(slot_, k) = card::track_condition(trimmed(past_field(past::CONDITION, k)));
        mapper_.race_class(line_,
                           {past::RACE_TYPE, past::CLASSIFICATION, past::SURFACE,
                            past::CLAIMING_PRICE, past::PURSE},
                           k - 1, c.PL_CLASS(slot_, k), c.PL_PRICE(slot_, k));
        c.PL_WEIGHT(slot_, k) =
            mapper_.ranged(past_field(past::WEIGHT, k), LIGHTEST, HEAVIEST, "weight");
        c.PL_BREAK_CALL(slot_, k) = call(past::START_CALL, k);
        c.PL_STRETCH_CALL(slot_, k) = call(past::STRETCH_CALL, k);
        c.PL_FINISH_CALL(slot_, k) = call(past::FINISH_CALL, k);
        c.PL_LENGTHS(slot_, k) = lengths(k, c.PL_FINISH_CALL(slot_, k));
        c.PL_TIME(slot_, k) = time(k);
        c.PL_SPEED_INDEX(slot_, k) = speed_index(k);
        return true;
    }

    Mapper& mapper_;
    const CardRace& race_;
    const CardLine& line_;
    int32_t slot_;
};

// Reads the race's own fields from the first line, so race.lines must not be empty. It runs before
// the first call of at, which files its warnings under the race as a whole.
void map_today(Mapper& mapper, const CardRace& race) {
    card::RaceCard& c = RACE_CARD;
    const CardLine& line = *race.lines.front();
    c.TODAY_TRACK = race.track;
    c.TODAY_DATE = day_number_of({race.year, race.month, race.day});
    c.RACE_NUMBER = race.race_number;
    c.TODAY_DISTANCE = mapper.distance(line.field(field::DISTANCE));
    mapper.race_class(line,
                      {field::RACE_TYPE, field::CLASSIFICATION, field::SURFACE,
                       field::CLAIMING_PRICE, field::PURSE},
                      0, c.TODAY_CLASS, c.TODAY_PRICE);
    c.AGE_GROUP = age_group(line.field(field::AGE_SEX));
}

// The horses that take a slot, by post position; the highest post position of the program,
// scratched horses included, goes to last_post.
std::vector<Horse> running_horses(Mapper& mapper, const CardRace& race, int32_t& last_post) {
    std::vector<Horse> horses;
    // One element more than there are slots, so a post position is its own index.
    bool taken[card::ENTRY_SLOTS + 1] = {};
    last_post = 0;
    for (const CardLine* line : race.lines) {
        // Clears the place left by the line before: until the post is known, the warning can only
        // name the line.
        mapper.at(0, 0);
        int64_t post = 0;
        const std::string_view text = line->field(field::POST);
        if (read_whole(text, post) != Reading::number || post < 1) {
            mapper.warn("post position '%s' on line %d is not a number, horse left out",
                        shown(text).c_str(), line->line_number());
            continue;
        }
        if (post > card::ENTRY_SLOTS) {
            // Capped so that the cast cannot wrap. This branch also keeps such a post from being
            // used as an index into taken.
            mapper.at(static_cast<int32_t>(std::min<int64_t>(post, 9999)), 0);
            mapper.warn("post position above %d, %s left out", card::ENTRY_SLOTS,
                        shown(line->field(field::NAME)).c_str());
            continue;
        }
        const int32_t p = static_cast<int32_t>(post);
        mapper.at(p, 0);
        if (taken[p]) {
            mapper.warn("post position given twice, %s left out",
                        shown(line->field(field::NAME)).c_str());
            continue;
        }
        // Done before the test for a scratched horse, which therefore still counts for last_post
        // and still blocks a later line with the same post.
        taken[p] = true;
        last_post = std::max(last_post, p);
        if (ShortCode(trimmed(line->field(field::ENTRY_MARKER))) == "S") continue;
        horses.push_back({p, line});
    }
    // map_race hands out slots in the order of this list, whatever the order of the lines.
    std::stable_sort(horses.begin(), horses.end(),
                     [](const Horse& a, const Horse& b) { return a.post < b.post; });
    return horses;
}

}  // namespace

// Adds to the warnings without clearing them. With posts 1 and 3 running and 2 scratched,
// ENTRY_COUNT becomes 2 and PROGRAM_ENTRIES 3.
void map_race(const CardRace& race, std::vector<Warning>& warnings) {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    Mapper mapper(warnings);
    map_today(mapper, race);
    int32_t last_post = 0;
    const std::vector<Horse> horses = running_horses(mapper, race, last_post);
    int32_t slot = 0;
    for (const Horse& horse : horses) {
        ++slot;
        // The place still names the last line read or a past race of the horse before, so it is
        // set anew.
        mapper.at(horse.post, 0);
        HorseMapper(mapper, race, *horse.line, slot).map(horse.post);
    }
    RACE_CARD.ENTRY_COUNT = slot;
    RACE_CARD.PROGRAM_ENTRIES = last_post;
}

}  // namespace dorb::import
