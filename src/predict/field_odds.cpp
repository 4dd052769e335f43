/*
 * Builds the odds of a race's ranked horses in two steps. list_field copies posts and scores from
 * the prediction and finds each horse's morning line on the card; price_field then adds the
 * chances and records in pricing which line gave them, or why there are none. list_field must come
 * first, since price_field reads the count, scores and morning lines it leaves.
 */
#include "predict/field_odds.h"

#include <array>
#include <cmath>
#include <span>

#include "predict/morning_line.h"

namespace dorb::predict {

void list_field(const card::RaceCard& card, const Prediction& prediction, FieldOdds& field) {
    // The running slot of each post; 0 when no running horse has it.
    std::array<int32_t, card::ENTRY_SLOTS + 1> running_slot{};
    const int32_t entries =
        card.ENTRY_COUNT < card::ENTRY_SLOTS ? card.ENTRY_COUNT : card::ENTRY_SLOTS;
    // From the last slot down: a post held twice is the first slot's, as a search would find.
    for (int32_t slot = entries; slot >= 1; --slot) {
        const int32_t post = card.POST_POSITION(slot);
        // Scratched slots are passed over, so a post shared with a scratched horse still leads to
        // the running one.
        if (post >= 1 && post <= card::ENTRY_SLOTS && !card.is_scratched(slot))
            running_slot[static_cast<std::size_t>(post)] = slot;
    }
    field.count = prediction.ranked_count;
    field.pricing = Pricing::no_fit;
    for (int32_t k = 0; k < field.count; ++k) {
        const Prediction::Ranked& ranked = prediction.ranked[static_cast<std::size_t>(k)];
        const int32_t post = ranked.post;
        const int32_t slot = post >= 1 && post <= card::ENTRY_SLOTS
                                 ? running_slot[static_cast<std::size_t>(post)]
                                 : 0;
        field.horses[static_cast<std::size_t>(k)] = {
            ranked.post, ranked.score,
            slot == 0 ? odds::NO_MORNING_LINE : morning_line_of(card, slot), 0.0};
    }
}

void price_field(const odds::OddsModel* model, FieldOdds& field) {
    field.pricing = Pricing::no_fit;
    const auto n = static_cast<std::size_t>(field.count);
    if (model == nullptr || n == 0) return;
    std::array<double, card::ENTRY_SLOTS> scores{};
    std::array<double, card::ENTRY_SLOTS> morning_lines{};
    for (std::size_t k = 0; k < n; ++k) {
        const HorseOdds& horse = field.horses[k];
        // One horse without a score leaves the whole field unpriced, because each chance is a
        // share of a sum over all of them.
        if (horse.score == UNRATED_SCORE) {
            field.pricing = Pricing::unrated_horse;
            return;
        }
        scores[k] = horse.score;
        morning_lines[k] = horse.morning_line;
    }
    std::array<double, card::ENTRY_SLOTS> chances{};
    const std::span<const double> lines(morning_lines.data(), n);
    // On refusal, as for a model whose score has no fit, pricing stays no_fit and the horses'
    // chances are not touched.
    if (!odds::win_chances(*model, std::span<const double>(scores.data(), n), lines,
                           std::span<double>(chances.data(), n)))
        return;
    for (std::size_t k = 0; k < n; ++k) field.horses[k].chance = chances[k];
    // Worked out as win_chances chose its line.
    std::array<double, card::ENTRY_SLOTS> log_chances{};
    const bool race_has_morning_line =
        odds::morning_line_log_chances(lines, std::span<double>(log_chances.data(), n));
    // line_for_race returns one of the model's own two members, so comparing addresses tells
    // which, even if both hold equal values.
    field.pricing = &odds::line_for_race(*model, race_has_morning_line) == &model->with_morning_line
                        ? Pricing::with_morning_line
                        : Pricing::score_only;
}

// The same test as known() in odds_line.cpp, here for one horse; the two must agree on what counts
// as a morning line.
bool has_morning_line(const HorseOdds& horse) {
    return std::isfinite(horse.morning_line) && horse.morning_line > 0.0;
}

// Looks at this horse's own morning line, not at whether the whole field has one.
bool is_overlay(const FieldOdds& field, const HorseOdds& horse) {
    return field.priced() && has_morning_line(horse) &&
           odds::is_overlay(horse.morning_line, horse.chance);
}

}  // namespace dorb::predict
