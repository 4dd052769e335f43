#pragma once
// The odds page, opened from the last page of the prediction: the running horses in predicted
// order with their morning lines and, by the odds line fitted in DORB.odds, their chances of
// winning and fair odds, each overlay marked. Without a fit it says how to make one.

#include <array>
#include <cstdint>

#include "console/key_codes.h"
#include "fields/help.h"
#include "odds/model_file.h"
#include "predict/field_odds.h"
#include "predict/prediction.h"

namespace dorb::screens {

// O, in either case, opens the page.
inline constexpr std::array<console::Key, 2> ODDS_PAGE_KEYS = {console::character_key('O'),
                                                               console::character_key('o')};
bool opens_odds_page(console::Key key);

// The page of the race predicted from the race card, DORB.odds read afresh; returns once the
// user has dismissed it, the work area blank again.
void odds_page(fields::HelpText& help, const predict::Prediction& prediction);

// The page of a field listed and priced already; model is what load_model read into model_file
// (null when it read none).
void show_odds_page(fields::HelpText& help, const predict::Prediction& prediction,
                    const predict::FieldOdds& field, const odds::ModelFileResult& model_file,
                    const odds::OddsModel* model);

}  // namespace dorb::screens
