/*
 * Adds eight weighted factor terms to a base score to get one score for an entry, and fills four
 * values for display on the way. Today's class picks the functions for the class and proven-class
 * factors and the weights for these two and the on-board factor; the other five factors weigh the
 * same in every race. For each factor the rating is called before the term, even where the rating
 * itself is not used.
 */
#include "engine/overall_rating.h"

#include "card/race_card.h"
#include "engine/activity_rating.h"
#include "engine/break_rating.h"
#include "engine/class_ratings.h"
#include "engine/experience_rating.h"
#include "engine/on_board_rating.h"
#include "engine/proven_class_ratings.h"
#include "engine/speed_rating.h"
#include "engine/stretch_rating.h"

namespace dorb::engine {
namespace {

using card::MISSING_REAL;

constexpr float SPEED_WEIGHT = 60.99f;
constexpr float BREAK_WEIGHT = -29.05f;
constexpr float STRETCH_WEIGHT = -6.86f;
constexpr float EXPERIENCE_WEIGHT = 29.77f;
constexpr float ACTIVITY_WEIGHT = 11.69f;
constexpr float BASE_SCORE = 300.0f;

// The class and proven-class variants of a family of races and the weights that go with them.
struct Family {
    // In each pair the rating supplies a shown value and the term goes into the score, so both
    // must belong to the same family or the display would not match the score.
    float (*class_rating)(int32_t);
    float (*class_term)(int32_t);
    float (*proven_rating)(int32_t);
    float (*proven_term)(int32_t);
    float class_weight;
    float proven_weight;
    float on_board_weight;
};

// The on-board weight of 0 keeps that factor out of a maiden score, though its rating is still
// asked for and shown.
constexpr Family MAIDEN{MAIDEN_CLASS_RATING,
                        MAIDEN_CLASS_RATING_TERM,
                        PROVEN_MAIDEN_RATING,
                        PROVEN_MAIDEN_RATING_TERM,
                        22.65f,
                        37.54f,
                        0.0f};
constexpr Family CLAIMING{CLAIMING_CLASS_RATING,
                          CLAIMING_CLASS_RATING_TERM,
                          PROVEN_CLAIMING_RATING,
                          PROVEN_CLAIMING_RATING_TERM,
                          28.16f,
                          17.49f,
                          38.34f};
constexpr Family ALLOWANCE{ALLOWANCE_CLASS_RATING,
                           ALLOWANCE_CLASS_RATING_TERM,
                           PROVEN_ALLOWANCE_RATING,
                           PROVEN_ALLOWANCE_RATING_TERM,
                           47.86f,
                           34.45f,
                           99.05f};
constexpr Family STAKES{STAKES_CLASS_RATING,
                        STAKES_CLASS_RATING_TERM,
                        PROVEN_STAKES_RATING,
                        PROVEN_STAKES_RATING_TERM,
                        55.01f,
                        66.66f,
                        42.99f};

// Any class but maiden, claiming and allowance, a class not given too, is rated as stakes.
const Family& family_for(int32_t today_class) {
    switch (today_class) {
        case 1:
            return MAIDEN;
        case 2:
            return CLAIMING;
        case 3:
            return ALLOWANCE;
        default:
            return STAKES;
    }
}

// Keeps the missing marker from being scaled: once multiplied it would no longer equal
// MISSING_REAL and would pass for a real figure.
float shown(float value, float scale) {
    return value == MISSING_REAL ? MISSING_REAL : value * scale;
}

}  // namespace

float OVERALL_RATING(float& speed_shown, float& on_board_shown, float& proven_shown,
                     float& class_shown, int32_t entry) {
    // Read from the shared card at each call. If the class changed between two entries of a race,
    // their scores would rest on different weights and could not be compared.
    const Family& family = family_for(card::RACE_CARD.TODAY_CLASS);

    int32_t flag = 0;
    const float speed = SPEED_RATING(flag, entry);
    // A negative flag means there is no speed figure to show. The speed term is added to the score
    // in either case.
    speed_shown = flag >= 0 ? speed * 1000.0f : MISSING_REAL;
    const float t1 = SPEED_RATING_TERM(entry) * SPEED_WEIGHT;

    class_shown = shown(family.class_rating(entry), 1000.0f);
    const float t2 = family.class_term(entry) * family.class_weight;
    proven_shown = shown(family.proven_rating(entry), 1.0f);
    const float t3 = family.proven_term(entry) * family.proven_weight;

    on_board_shown = shown(ON_BOARD_RATING(entry), 100.0f);
    const float t4 = ON_BOARD_RATING_TERM(entry) * family.on_board_weight;

    // The result is dropped here and for the three factors that follow, since only their terms
    // count; the calls keep the order of rating first, term second.
    BREAK_RATING(entry);
    const float t5 = BREAK_RATING_TERM(entry) * BREAK_WEIGHT;
    STRETCH_RATING(entry);
    const float t6 = STRETCH_RATING_TERM(entry) * STRETCH_WEIGHT;
    EXPERIENCE_RATING(entry);
    const float t7 = EXPERIENCE_RATING_TERM(entry) * EXPERIENCE_WEIGHT;
    ACTIVITY_RATING(entry);
    const float t8 = ACTIVITY_RATING_TERM(entry) * ACTIVITY_WEIGHT;

    // With every term at 0 the score is 300. In a claiming race an on-board term of 0.5 adds 19.17
    // to that.
    return t1 + t2 + t3 + t4 + t5 + t6 + t7 + t8 + BASE_SCORE;
}

}  // namespace dorb::engine
