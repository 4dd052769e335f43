/*
 * Joins the odds line to how each starter came out. price_race fills a race's RaceOdds, which
 * is_overlay_bet and add_to_sample then read horse by horse; calibration_bands turns the gathered
 * sample into averages. Entries past odds.count may be left from an earlier race, so readers must
 * stop at the count.
 */
#include "backtest/race_pricing.h"

#include <array>

#include "odds/figures.h"
#include "predict/field_odds.h"

namespace dorb::backtest {

void price_race(const odds::OddsModel* model, const card::RaceCard& card,
                const predict::Prediction& prediction, const Starters& starters, RaceOdds& odds) {
    // No horse is cleared: none is read past the count. Without a line nothing is priced, and
    // the field is not even listed.
    odds.count = 0;
    if (model == nullptr) {
        odds.pricing = predict::Pricing::no_fit;
        return;
    }
    predict::FieldOdds field;
    predict::list_field(card, prediction, field);
    predict::price_field(model, field);
    odds.pricing = field.pricing;
    // The pricing is already copied, so the caller can tell why the count stays 0.
    if (!field.priced()) return;
    odds.count = field.count;
    for (std::size_t k = 0; k < static_cast<std::size_t>(field.count); ++k) {
        const predict::HorseOdds& horse = field.horses[k];
        // The field's posts must all be among the starters added, since of_post does not check.
        const PickOutcome& result = starters.of_post(horse.post);
        odds.horses[k] = {horse.chance,      horse.morning_line, horse.score,
                          result.final_odds, result.finish,      bet_return(result, WIN)};
    }
}

bool is_overlay_bet(const PricedHorse& horse) {
    // Final odds are held in hundredths, so 350 is passed as 3.5 to one dollar; NOT_KNOWN is -1
    // and must not reach the division.
    return horse.final_odds != NOT_KNOWN &&
           odds::is_overlay(horse.final_odds / 100.0, horse.chance);
}

void add_to_sample(const RaceOdds& odds, odds::RaceSample& sample) {
    // Only the race's own starters are set and passed on.
    std::array<double, card::ENTRY_SLOTS> scores;
    std::array<double, card::ENTRY_SLOTS> morning_lines;
    std::array<bool, card::ENTRY_SLOTS> won;
    const auto n = static_cast<std::size_t>(odds.count);
    for (std::size_t k = 0; k < n; ++k) {
        scores[k] = odds.horses[k].score;
        morning_lines[k] = odds.horses[k].morning_line;
        // In a dead heat for first, more than one horse is marked as won.
        won[k] = odds.horses[k].finish == 1;
    }
    sample.add_race(std::span(scores.data(), n), std::span(morning_lines.data(), n),
                    std::span(won.data(), n));
}

std::vector<CalibrationBand> calibration_bands(const odds::RaceSample& sample,
                                               const odds::OddsModel& model) {
    std::vector<CalibrationBand> bands;
    // Empty bands are skipped, which also avoids dividing by zero; 4 horses with chances summing
    // to 1.0 average 0.25.
    for (const odds::CalibrationBand& band : odds::figures_of(sample, model).calibration)
        if (band.horses > 0)
            bands.push_back({band.chances / band.horses, band.wins / band.horses, band.horses});
    return bands;
}

}  // namespace dorb::backtest
