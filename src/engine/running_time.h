#pragma once
// Time, distance, age and weight arithmetic the ratings rest on. Integer arguments of -1 and
// real arguments of -1.0 are "not given"; the results say -1 / -1.0 for not given as well.

#include <array>
#include <bit>
#include <cstdint>

#include "engine/weight_variant.h"
#include "util/dates.h"

namespace dorb::engine {

using util::DAYS_PAST;

// The horse's age in years with a fraction on the day of a past race; -1.0 when unknown.
float RACE_DAY_AGE(int32_t past_date, int32_t today_date, int32_t age_today);
// The same from both dates' two-digit years (year_in_century), for a caller that has decoded
// them already; both dates given. Inline: it runs for every past race.
inline float RACE_DAY_AGE(int32_t past_date, int32_t past_year, int32_t today_year,
                          int32_t age_today) {
    constexpr int32_t DAYS_PER_YEAR_FRACTION = 366;
    if (age_today == -1) return -1.0f;
    int32_t years = today_year - past_year;
    if (years < 0) years += 100;
    const float age = static_cast<float>(age_today - years);
    if (!(age > 0.0f)) return -1.0f;
    return age + static_cast<float>(past_date - util::january_first(past_year)) /
                     static_cast<float>(DAYS_PER_YEAR_FRACTION);
}
// Whether a past distance is comparable with today's. With both excesses -1 the default window
// for today's distance applies; otherwise past - today must lie within the given bounds.
bool COMPARABLE_DISTANCE(int32_t max_excess, int32_t min_excess, int32_t today_distance,
                         int32_t past_distance);
// The default window of one of today's distances, for a caller that measures every past race
// of a field against it: looked up once, not once a race.
class DistanceWindow {
  public:
    explicit DistanceWindow(int32_t today_distance);
    // COMPARABLE_DISTANCE(-1, -1, today_distance, past_distance)
    bool holds(int32_t past_distance) const {
        const float past = static_cast<float>(past_distance);
        return today_given_ && past_distance != -1 && low_ <= past && past <= high_;
    }

  private:
    bool today_given_;
    float low_ = 0.0f;
    float high_ = 0.0f;
};
// Inline, as the rest of this arithmetic of a few operations: it runs for every past race.
inline float YARDS_PER_LENGTH() {
    return 8.0f / 3.0f;
}
inline float TIME_PER_LENGTH(float distance, float time) {
    if (distance == -1.0f || time == -1.0f) return -1.0f;
    return (8.0f * time) / (3.0f * distance);
}
// The arithmetic of COMPUTED_RUNNING_TIME below, for a caller that has ruled out its other
// cases: the distance, the margin and the winner's time given, the margin not 0 and the horse
// not the winner.
inline float time_behind_winner(float distance, float lengths, float winner_time) {
    const float covered = distance - lengths * YARDS_PER_LENGTH() / 100.0f;
    // TIME_PER_LENGTH(covered, winner_time), the winner's time known
    const float time_per_length =
        covered == -1.0f ? -1.0f : (8.0f * winner_time) / (3.0f * covered);
    return winner_time + lengths * time_per_length / 100.0f;
}
// A horse's own time from the winner's time and its margin (hundredths of a length).
inline float COMPUTED_RUNNING_TIME(float distance, float lengths, float finish, float winner_time) {
    if (winner_time == -1.0f) return -1.0f;
    if (finish == 1.0f || lengths == 0.0f) return winner_time;
    if (lengths == -1.0f || distance == -1.0f) return -1.0f;
    return time_behind_winner(distance, lengths, winner_time);
}
// The standard time for a distance, hundredths of a second.
float STANDARDIZED_TIME(float distance);
// STANDARDIZED_TIME with the times found kept, for a caller that asks for the distances of many
// past races: they are run over a few distances again and again. A memo of the caller's, kept
// as long as it likes; it changes no time.
class StandardTimes {
  public:
    // Inline: a distance kept is the common case, once for every past race listed.
    float of(float distance) {
        const uint32_t bits = std::bit_cast<uint32_t>(distance);
        const Known& slot = known_[slot_of(bits)];
        if (slot.key == bits + 1 && distance == distance) return slot.time;
        return looked_up(distance);
    }

  private:
    // Whole yards leave the low bits zero: the high ones are folded in, which puts each of the
    // standard distances in a slot of its own.
    static std::size_t slot_of(uint32_t bits) {
        return ((bits ^ (bits >> 10)) * 0x9E3779B1u) >> 26;
    }
    // The time of a distance not kept, kept unless it is -1 or a NaN.
    float looked_up(float distance);

    // One slot per distance kept, picked by the distance's bits. The key is the bits plus one:
    // 0, a fresh slot, is that of a NaN pattern, which is never kept.
    struct Known {
        uint32_t key = 0;
        float time = 0.0f;
    };
    std::array<Known, 64> known_{};
    int32_t hint_ = 0;  // where the last search ended: it only shortens the next one
};

}  // namespace dorb::engine
