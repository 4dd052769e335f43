#pragma once
// Fields of starters made up for the result tests: a field from its horses, and every field of
// a few horses that finished a place each, in every order.

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

#include "backtest/race_outcome.h"

namespace dorb::backtest::testing {

inline Starters field_of(std::span<const PickOutcome> starters) {
    Starters field;
    for (const PickOutcome& horse : starters) field.add(horse);
    return field;
}

// take(starters, finishes) for every field of 1 to most horses on posts 1 on, their finishes
// each order of the places 1 to the field.
template <typename Take>
void for_each_field_of_a_place_each(int32_t most, Take&& take) {
    for (int32_t size = 1; size <= most; ++size) {
        std::vector<int32_t> finishes(static_cast<std::size_t>(size));
        std::iota(finishes.begin(), finishes.end(), 1);
        do {
            std::vector<PickOutcome> starters;
            for (const int32_t finish : finishes) {
                PickOutcome horse;
                horse.post = static_cast<int32_t>(starters.size()) + 1;
                horse.finish = finish;
                starters.push_back(horse);
            }
            take(starters, finishes);
        } while (std::next_permutation(finishes.begin(), finishes.end()));
    }
}

}  // namespace dorb::backtest::testing
