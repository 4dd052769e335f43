#include "results/odds_jockey_trainer.h"

namespace dorb::results {

void record_final_odds(int32_t /*slot*/, int64_t /*odds_cents*/) {}

void record_jockey(int32_t /*slot*/, std::string_view /*name*/) {}

void record_trainer(int32_t /*slot*/, std::string_view /*name*/) {}

}  // namespace dorb::results
