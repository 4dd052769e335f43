// One race's outcome: the fields that finished a place each, and an outcome worked out over the
// last race's as it is worked out afresh.

#include "backtest/race_outcome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "card/race_file.h"
#include "odds_races.h"

namespace dorb::backtest {
namespace {

using testing::PricedRaces;
using testing::prediction;

// Posts 1, 2, ... with the finishes.
Starters field_of(const std::vector<int32_t>& finishes) {
    Starters field;
    for (const int32_t finish : finishes) {
        PickOutcome horse;
        // The post follows from the count so far, so it relies on add() raising the count: the
        // first horse gets 1, the next 2.
        horse.post = field.count + 1;
        horse.finish = finish;
        field.add(horse);
    }
    return field;
}

// True only when the finishes are the places 1 to the number of horses, once each, in whatever
// order. An empty field passes, as it has no place to fill. {2, 3} has no repeats but lacks place
// 1, and {1, 2, 4} leaves out 3. A shift by a negative count is undefined in C++, so a finish like
// -33 must be turned away before it gets to a mask.
TEST(RaceOutcome, FieldFinishedOneToEachPlace) {
    struct Case {
        std::vector<int32_t> finishes;
        bool one_each;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{1}, true},
        {{3, 1, 2}, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, true},
        {{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, true},
        {{1, 1, 3}, false},  // a dead heat
        {{1, 1, 2}, false},  // the same keyed without the place it skips
        {{1, 2, 2, 3}, false},
        {{1, NOT_KNOWN, 2}, false},
        {{2, NOT_KNOWN}, false},  // the missing finish could be 1, but is not known
        {{1, 0, 2}, false},
        {{1, 2, 4}, false},
        {{2, 3}, false},
        {{1, 2, 21}, false},
        {{1, 2, 33}, false},  // beyond a bit of the place mask
        {{1, 2, -33}, false},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field_of(c.finishes).finished_one_to_each_place(), c.one_each)
            << ::testing::PrintToString(c.finishes);
}

// The checks are EXPECTs, so one run shows every field that differs; the label tells a pick from
// the favourite.
void expect_same_picks(const PickOutcome& a, const PickOutcome& b, const char* what) {
    EXPECT_EQ(a.post, b.post) << what;
    EXPECT_EQ(a.score, b.score) << what;
    EXPECT_EQ(a.finish, b.finish) << what;
    EXPECT_EQ(a.payoffs, b.payoffs) << what;
    EXPECT_EQ(a.final_odds, b.final_odds) << what;
    EXPECT_EQ(a.layoff, b.layoff) << what;
}

// Every figure of the outcomes; the priced horses as far as they are counted.
void expect_same_outcome(const RaceOutcome& a, const RaceOutcome& b) {
    EXPECT_EQ(a.track.view(), b.track.view());
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.race, b.race);
    EXPECT_EQ(a.class_code, b.class_code);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.starters, b.starters);
    EXPECT_EQ(a.pick_count, b.pick_count);
    // Goes over all the slots, not just pick_count of them, so a pick left behind by a race with
    // more picks shows up.
    for (std::size_t n = 0; n < a.picks.size(); ++n) expect_same_picks(a.picks[n], b.picks[n], "pick");
    EXPECT_EQ(a.winner_post, b.winner_post);
    EXPECT_EQ(a.winner_payoff, b.winner_payoff);
    expect_same_picks(a.favourite, b.favourite, "favourite");
    EXPECT_EQ(a.top_jockey, b.top_jockey);
    EXPECT_EQ(a.top_trainer, b.top_trainer);
    EXPECT_EQ(a.race_payoffs, b.race_payoffs);
    EXPECT_EQ(a.exotic_returns, b.exotic_returns);
    EXPECT_EQ(a.odds.pricing, b.odds.pricing);
    // An ASSERT, because the count bounds the indexing below. Horses past it may be left over from
    // the last race and are not compared.
    ASSERT_EQ(a.odds.count, b.odds.count);
    for (std::size_t k = 0; k < static_cast<std::size_t>(a.odds.count); ++k) {
        const PricedHorse& x = a.odds.horses[k];
        const PricedHorse& y = b.odds.horses[k];
        EXPECT_EQ(x.chance, y.chance) << k;
        EXPECT_EQ(x.morning_line, y.morning_line) << k;
        EXPECT_EQ(x.score, y.score) << k;
        EXPECT_EQ(x.final_odds, y.final_odds) << k;
        EXPECT_EQ(x.finish, y.finish) << k;
        EXPECT_EQ(x.win_return, y.win_return) << k;
    }
    EXPECT_EQ(a.fault, b.fault);
}

// The race file's text with a jockey and a trainer named for each entry.
std::string with_riders(const std::string& text) {
    // Columns count from 1. The trainer's name ends at 159 + 24 - 1 = 182, right before the odds
    // that odds_races.h puts at column 183; shorter lines are padded to 182, and longer ones keep
    // their odds.
    constexpr std::size_t JOCKEY_COLUMN = 133;
    constexpr std::size_t TRAINER_COLUMN = 159;
    constexpr std::size_t NAME_WIDTH = 24;
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        at = end + 1;
        int post = 0;
        char letter = 0;
        if (std::sscanf(line.c_str(), "%3d  %c", &post, &letter) == 2) {
            if (line.size() < TRAINER_COLUMN + NAME_WIDTH - 1)
                line.resize(TRAINER_COLUMN + NAME_WIDTH - 1, ' ');
            const std::string post_text = std::to_string(post);
            // Padded by a full width and then cut to it, the name replaces exactly 24 characters,
            // so nothing after it moves: "Rider, 3" gets 16 blanks.
            line.replace(JOCKEY_COLUMN - 1, NAME_WIDTH,
                         ("Rider, " + post_text).append(NAME_WIDTH, ' ').substr(0, NAME_WIDTH));
            line.replace(TRAINER_COLUMN - 1, NAME_WIDTH,
                         ("Trainer, " + post_text).append(NAME_WIDTH, ' ').substr(0, NAME_WIDTH));
        }
        out += line + '\n';
    }
    return out;
}

// Priced, dead-heated, scratched, impossible, unrated: each race after every other.
TEST_F(PricedRaces, OutcomeOverTheLastRaceIsTheOutcomeAfresh) {
    std::vector<std::string> files;
    std::vector<PassedOver> failed;
    testing::collect_race_files({"races"}, files, failed);
    ASSERT_GE(files.size(), 9u);
    // With names that carry the post, a jockey or trainer kept from the last race can differ from
    // the right one and be seen.
    for (const std::string& file : files)
        testing::write_text(file, with_riders(testing::read_text(file)));
    // Loading fills the card that outcome_of_card then reads, so each outcome needs its own load
    // just before it. The result says whether the race counts.
    const auto judged = [this](const std::string& file, RaceOutcome& outcome) {
        EXPECT_EQ(card::load_race_file(std::string_view(file)), 0) << file;
        return outcome_of_card(outcome, prediction(), &model_);
    };
    for (const std::string& last : files) {
        for (const std::string& file : files) {
            // One outcome is used for the last race and then again for this one, the other starts
            // empty; both must agree on whether the race counts. Each file also follows itself.
            RaceOutcome over;
            judged(last, over);
            RaceOutcome fresh;
            const bool counted = judged(file, fresh);
            EXPECT_EQ(judged(file, over), counted);
            SCOPED_TRACE(file + " after " + last);
            // An uncounted race has only its verdict compared, not its fields.
            if (!counted) continue;
            expect_same_outcome(over, fresh);
            // Comparing the two outcomes would not notice a name missing from both, so the top
            // pick's jockey is also checked against the file, without its padding.
            if (fresh.fault.empty() && fresh.rated()) {
                EXPECT_EQ(fresh.top_jockey, "Rider, " + std::to_string(fresh.picks[0].post));
            }
        }
    }
}

}  // namespace
}  // namespace dorb::backtest
