#pragma once
// The race card: the one race being handicapped, plus the screen layout record and the shared
// text line. All three are global records that live for the whole run.

#include <array>
#include <cstdint>
#include <span>

#include "card/card_dimensions.h"
#include "card/person_name.h"
#include "card/race_file_schema.h"
#include "util/text.h"
#include "util/text_line.h"

namespace dorb::card {

inline constexpr int32_t ENTRY_COLUMNS = schema::ENTRY_COLUMNS;

using TrackCode = util::Text<TRACK_LENGTH>;
using EntryName = util::Text<NAME_LENGTH>;
using schema::FieldId;

struct RaceCard {
    // Race header.
    TrackCode TODAY_TRACK;
    int32_t TODAY_DATE = MISSING;
    int32_t RACE_NUMBER = MISSING;
    int32_t TODAY_DISTANCE = MISSING;
    int32_t TODAY_CLASS = MISSING;
    int32_t TODAY_PRICE = MISSING;
    int32_t AGE_GROUP = MISSING;
    int32_t PROGRAM_ENTRIES = MISSING;
    int32_t ENTRY_COUNT = MISSING;
    // The entry whose screens come next while the race is keyed in; 0 when none is.
    int32_t ENTRY_BEING_KEYED = 0;
    // The post highlighted on the field screen while the race is reviewed there; 0 when not.
    int32_t FIELD_SCREEN_POST = 0;
    std::array<int32_t, RESULT_AMOUNTS> race_result_amounts{};
    // Names keyed by post position, not by slot.
    std::array<EntryName, ENTRY_SLOTS> entry_names{};
    std::array<PersonName, ENTRY_SLOTS> jockeys{};
    std::array<PersonName, ENTRY_SLOTS> trainers{};
    // The entry columns, column-major: the 20 slots of a column are contiguous.
    std::array<int32_t, ENTRY_COLUMNS * ENTRY_SLOTS> entries{};

    // Cell (slot, column), both 1-based.
    int32_t& cell(int32_t slot, int32_t col) { return entries[(col - 1) * ENTRY_SLOTS + slot - 1]; }
    // The field's n-th cell of the slot (year, paceline or amount n).
    int32_t& cell(int32_t slot, FieldId id, int32_t n = 1) {
        return cell(slot, schema::column_of(id) + n - 1);
    }
    int32_t cell(int32_t slot, int32_t col) const {
        return entries[(col - 1) * ENTRY_SLOTS + slot - 1];
    }
    int32_t cell(int32_t slot, FieldId id, int32_t n = 1) const {
        return cell(slot, schema::column_of(id) + n - 1);
    }
    std::span<int32_t> entry_table() { return entries; }

    int32_t& RACE_RESULT_AMOUNT(int32_t n) { return race_result_amounts[n - 1]; }
    EntryName& ENTRY_NAME(int32_t post) { return entry_names[post - 1]; }
    PersonName& JOCKEY(int32_t post) { return jockeys[post - 1]; }
    PersonName& TRAINER(int32_t post) { return trainers[post - 1]; }
    // The entry record's text field id of the post.
    util::TextRef entry_text(FieldId id, int32_t post) {
        switch (id) {
            case FieldId::JOCKEY:
                return JOCKEY(post);
            case FieldId::TRAINER:
                return TRAINER(post);
            default:
                return ENTRY_NAME(post);
        }
    }

    int32_t& POST_POSITION(int32_t i) { return cell(i, FieldId::POST_POSITION); }
    int32_t& TODAY_WEIGHT(int32_t i) { return cell(i, FieldId::TODAY_WEIGHT); }
    int32_t& ENTRY_SEX(int32_t i) { return cell(i, FieldId::ENTRY_SEX); }
    int32_t& ENTRY_AGE(int32_t i) { return cell(i, FieldId::ENTRY_AGE); }
    int32_t& FAVORITE_STREAK(int32_t i) { return cell(i, FieldId::FAVORITE_STREAK); }
    int32_t& PACELINE_COUNT(int32_t i) { return cell(i, FieldId::PACELINE_COUNT); }
    // Odds to one dollar in hundredths.
    int32_t& MORNING_LINE(int32_t i) { return cell(i, FieldId::MORNING_LINE); }
    int32_t& FINAL_ODDS(int32_t i) { return cell(i, FieldId::FINAL_ODDS); }

    int32_t& RECORD_STARTS(int32_t i, int32_t y) { return cell(i, FieldId::RECORD_STARTS, y); }
    int32_t& RECORD_WINS(int32_t i, int32_t y) { return cell(i, FieldId::RECORD_WINS, y); }
    int32_t& RECORD_PLACES(int32_t i, int32_t y) { return cell(i, FieldId::RECORD_PLACES, y); }
    int32_t& RECORD_SHOWS(int32_t i, int32_t y) { return cell(i, FieldId::RECORD_SHOWS, y); }
    int32_t& RECORD_EARNINGS(int32_t i, int32_t y) { return cell(i, FieldId::RECORD_EARNINGS, y); }

    int32_t& PL_TRACK(int32_t i, int32_t k) { return cell(i, FieldId::PL_TRACK, k); }
    int32_t& PL_DATE(int32_t i, int32_t k) { return cell(i, FieldId::PL_DATE, k); }
    int32_t& PL_DISTANCE(int32_t i, int32_t k) { return cell(i, FieldId::PL_DISTANCE, k); }
    int32_t& PL_CONDITION(int32_t i, int32_t k) { return cell(i, FieldId::PL_CONDITION, k); }
    int32_t& PL_CLASS(int32_t i, int32_t k) { return cell(i, FieldId::PL_CLASS, k); }
    int32_t& PL_PRICE(int32_t i, int32_t k) { return cell(i, FieldId::PL_PRICE, k); }
    int32_t& PL_WEIGHT(int32_t i, int32_t k) { return cell(i, FieldId::PL_WEIGHT, k); }
    int32_t& PL_BREAK_CALL(int32_t i, int32_t k) { return cell(i, FieldId::PL_BREAK_CALL, k); }
    int32_t& PL_STRETCH_CALL(int32_t i, int32_t k) { return cell(i, FieldId::PL_STRETCH_CALL, k); }
    int32_t& PL_FINISH_CALL(int32_t i, int32_t k) { return cell(i, FieldId::PL_FINISH_CALL, k); }
    int32_t& PL_LENGTHS(int32_t i, int32_t k) { return cell(i, FieldId::PL_LENGTHS, k); }
    int32_t& PL_TIME(int32_t i, int32_t k) { return cell(i, FieldId::PL_TIME, k); }
    int32_t& PL_SPEED_INDEX(int32_t i, int32_t k) { return cell(i, FieldId::PL_SPEED_INDEX, k); }

    int32_t& PREDICTION_SCORE(int32_t i) { return cell(i, FieldId::PREDICTION_SCORE); }
    int32_t& FINISH_POSITION(int32_t i) { return cell(i, FieldId::FINISH_POSITION); }
    int32_t& RESULT_AMOUNT(int32_t i, int32_t n) { return cell(i, FieldId::RESULT_AMOUNT, n); }
    // Indexed by post position: the slot that holds it, -1 if none.
    int32_t& FILE_SLOT(int32_t post) { return cell(post, FieldId::FILE_SLOT); }
    // A logical in a 32-bit cell; only its low byte is tested.
    int32_t& SCRATCHED(int32_t i) { return cell(i, FieldId::SCRATCHED); }
    bool is_scratched(int32_t i) { return (SCRATCHED(i) & 0xFF) != 0; }
    void set_scratched(int32_t i, bool scratched) { SCRATCHED(i) = scratched ? 1 : 0; }

    // The same, read only: the engine and the prediction see the card through these.
    std::span<const int32_t> entry_table() const { return entries; }
    int32_t RACE_RESULT_AMOUNT(int32_t n) const { return race_result_amounts[n - 1]; }
    const EntryName& ENTRY_NAME(int32_t post) const { return entry_names[post - 1]; }
    const PersonName& JOCKEY(int32_t post) const { return jockeys[post - 1]; }
    const PersonName& TRAINER(int32_t post) const { return trainers[post - 1]; }
    util::TextView entry_text(FieldId id, int32_t post) const {
        return const_cast<RaceCard&>(*this).entry_text(id, post);
    }
    int32_t POST_POSITION(int32_t i) const { return cell(i, FieldId::POST_POSITION); }
    int32_t TODAY_WEIGHT(int32_t i) const { return cell(i, FieldId::TODAY_WEIGHT); }
    int32_t ENTRY_SEX(int32_t i) const { return cell(i, FieldId::ENTRY_SEX); }
    int32_t ENTRY_AGE(int32_t i) const { return cell(i, FieldId::ENTRY_AGE); }
    int32_t FAVORITE_STREAK(int32_t i) const { return cell(i, FieldId::FAVORITE_STREAK); }
    int32_t PACELINE_COUNT(int32_t i) const { return cell(i, FieldId::PACELINE_COUNT); }
    int32_t MORNING_LINE(int32_t i) const { return cell(i, FieldId::MORNING_LINE); }
    int32_t FINAL_ODDS(int32_t i) const { return cell(i, FieldId::FINAL_ODDS); }
    int32_t RECORD_STARTS(int32_t i, int32_t y) const { return cell(i, FieldId::RECORD_STARTS, y); }
    int32_t RECORD_WINS(int32_t i, int32_t y) const { return cell(i, FieldId::RECORD_WINS, y); }
    int32_t RECORD_PLACES(int32_t i, int32_t y) const { return cell(i, FieldId::RECORD_PLACES, y); }
    int32_t RECORD_SHOWS(int32_t i, int32_t y) const { return cell(i, FieldId::RECORD_SHOWS, y); }
    int32_t RECORD_EARNINGS(int32_t i, int32_t y) const {
        return cell(i, FieldId::RECORD_EARNINGS, y);
    }
    int32_t PL_TRACK(int32_t i, int32_t k) const { return cell(i, FieldId::PL_TRACK, k); }
    int32_t PL_DATE(int32_t i, int32_t k) const { return cell(i, FieldId::PL_DATE, k); }
    int32_t PL_DISTANCE(int32_t i, int32_t k) const { return cell(i, FieldId::PL_DISTANCE, k); }
    int32_t PL_CONDITION(int32_t i, int32_t k) const { return cell(i, FieldId::PL_CONDITION, k); }
    int32_t PL_CLASS(int32_t i, int32_t k) const { return cell(i, FieldId::PL_CLASS, k); }
    int32_t PL_PRICE(int32_t i, int32_t k) const { return cell(i, FieldId::PL_PRICE, k); }
    int32_t PL_WEIGHT(int32_t i, int32_t k) const { return cell(i, FieldId::PL_WEIGHT, k); }
    int32_t PL_BREAK_CALL(int32_t i, int32_t k) const { return cell(i, FieldId::PL_BREAK_CALL, k); }
    int32_t PL_STRETCH_CALL(int32_t i, int32_t k) const {
        return cell(i, FieldId::PL_STRETCH_CALL, k);
    }
    int32_t PL_FINISH_CALL(int32_t i, int32_t k) const {
        return cell(i, FieldId::PL_FINISH_CALL, k);
    }
    int32_t PL_LENGTHS(int32_t i, int32_t k) const { return cell(i, FieldId::PL_LENGTHS, k); }
    int32_t PL_TIME(int32_t i, int32_t k) const { return cell(i, FieldId::PL_TIME, k); }
    int32_t PL_SPEED_INDEX(int32_t i, int32_t k) const {
        return cell(i, FieldId::PL_SPEED_INDEX, k);
    }
    int32_t PREDICTION_SCORE(int32_t i) const { return cell(i, FieldId::PREDICTION_SCORE); }
    int32_t FINISH_POSITION(int32_t i) const { return cell(i, FieldId::FINISH_POSITION); }
    int32_t RESULT_AMOUNT(int32_t i, int32_t n) const { return cell(i, FieldId::RESULT_AMOUNT, n); }
    int32_t FILE_SLOT(int32_t post) const { return cell(post, FieldId::FILE_SLOT); }
    int32_t SCRATCHED(int32_t i) const { return cell(i, FieldId::SCRATCHED); }
    bool is_scratched(int32_t i) const { return (SCRATCHED(i) & 0xFF) != 0; }

    // Copies all the entry columns of slot from into slot to; names, jockeys and trainers stay
    // (keyed by post position).
    void copy_entry(int32_t from, int32_t to);
};

struct ScreenLayout {
    int32_t HEADER_ROW = 1;
    int32_t STATUS_ROW = 24;
    int32_t ESCAPE_ROW = 12;
    int32_t PROMPT_ROW = 0;
    int32_t WORK_TOP_ROW = 4;
    int32_t WORK_BOTTOM_ROW = 0;
    int32_t INSERT_LABEL_ROW = 22;
    bool INSERT_MODE = false;
    bool COLOR_ENABLED = true;
    // What the editors have on the screen, so that they erase only what they drew.
    bool message_shown = false;       // a message on the status row
    bool ok_cancel_shown = false;     // the OK/Cancel line on the status row
    bool insert_label_shown = false;  // "Insert" on the insert label row
    bool error_bell = true;           // a message rings the bell
};

// Until DATA_INITIALIZATION runs, its cells are 0, which makes every slot look like a running
// entry at post position 0.
extern RaceCard RACE_CARD;
extern ScreenLayout SCREEN_LAYOUT;
using util::TEXT_LINE;

// Resets the whole card to nothing given; status is always 0.
void DATA_INITIALIZATION(int32_t& status);
// Resets one slot to nothing given and marks it scratched.
void ENTRY_SCRATCHED(int32_t slot);

}  // namespace dorb::card
