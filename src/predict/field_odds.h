#pragma once
// The odds line of a predicted race: every ranked horse in predicted order with its morning
// line and, once there is a fitted line to price the field by, its chance of winning. What the
// odds page and dorb-predict --csv show. Nothing here allocates.

#include <array>
#include <cstdint>

#include "card/race_card.h"
#include "odds/odds_line.h"
#include "predict/prediction.h"

namespace dorb::predict {

// How the field was priced, or why it was not.
enum class Pricing {
    no_fit,             // there is no fitted line to price it by
    unrated_horse,      // a horse could not be rated: the line is fitted on rated fields only
    score_only,         // by the score alone: a morning line is missing, or the fit had none
    with_morning_line,  // by the score and the morning line
};

constexpr bool is_priced(Pricing pricing) {
    return pricing == Pricing::score_only || pricing == Pricing::with_morning_line;
}

struct HorseOdds {
    int32_t post = 0;
    int32_t score = 0;
    double morning_line = odds::NO_MORNING_LINE;
    double chance = 0.0;  // of winning, once the field is priced
};

struct FieldOdds {
    std::array<HorseOdds, card::ENTRY_SLOTS> horses{};
    int32_t count = 0;
    Pricing pricing = Pricing::no_fit;

    bool priced() const { return is_priced(pricing); }
};

// The prediction's ranked horses with their morning lines from the card it was made from (any
// layout: each is found by its post position), not priced yet.
void list_field(const card::RaceCard& card, const Prediction& prediction, FieldOdds& field);
// Prices the listed field by the model; no model, no fit.
void price_field(const odds::OddsModel* model, FieldOdds& field);

bool has_morning_line(const HorseOdds& horse);
// The horse's morning line is longer than its fair odds: the crowd is offered more than the
// line says its chance is worth.
bool is_overlay(const FieldOdds& field, const HorseOdds& horse);

}  // namespace dorb::predict
