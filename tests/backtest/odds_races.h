#pragma once
// The hand-made races given morning lines and final odds, beside a hand-written DORB.odds: b =
// 0.02 for the score alone; a = 1 and b = 0 with the morning line, so that a race with every
// starter's morning line is priced at the morning line's own chances.
//
// Each starter in predicted order: chance (fair odds), final odds, and how it came out.
//   AQU race 1, morning lines 1.00 3.00 3.00 7.00 for posts 1-4: chances 1/2, 1/4, 1/4, 1/8
//     over their sum 9/8.
//     post 1  4/9 = 0.4444 (1.25)  1.60  overlay, won $5.20
//     post 3  2/9 = 0.2222 (3.50)  4.50  overlay, second
//     post 2  2/9 = 0.2222 (3.50)  3.20
//     post 4  1/9 = 0.1111 (8.00) 12.00  overlay, fourth
//   AQU race 2, no morning line for post 3: by the score alone, e^(0.02 s) over the field of
//   scores 418, 404, 280, 266 and 252.
//     post 2  0.5255 (0.90)  1.00  overlay, dead-heated for the win, $3.10
//     post 4  0.3971 (1.52)  2.00  overlay, fourth
//     post 5  0.0333 (29.07) 20.00
//     post 1  0.0251 (38.78) 40.00  overlay, dead-heated for the win, $6.40
//     post 3  0.0190 (51.64) 60.00  overlay, fifth
//   BEL race 3, morning lines 2.00 1.00 2.00 2.00 for posts 1-4; 2 did not start (nor has it
//   final odds), so the three starters have 1/3 each (2.00).
//     post 1  1.80;  post 3  3.10  overlay, won $8.20;  post 4  2.20  overlay, third
//   BEL race 4, morning lines 2.00 3.00 4.00 5.00 6.00 for posts 1-5: chances 140, 105, 84, 70
//   and 60 over 459 (post 1 the top pick, 0.3050); post 4's final odds not known, so no bets,
//   though post 2, the winner at 5.30, is longer than its fair odds of 3.37.
//   AQU race 7: race 1 with a first starter, and race 1's odds: not priced.
// Bets on overlays: 9 in 3 races, 4 of them won; $18.00 staked, $22.90 back.
//
// Calibration bands (horses, win shares): under 5 % 3, 1/2 (race 2's post 1); 10-15 % 2, 0;
// 15-20 % 2, 0; 20-30 % 3, 1; 30-40 % 5, 1; 40-50 % 1, 1; 50 % and more 1, 1/2.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/race_files.h"
#include "backtest_fixture.h"
#include "odds/model_file.h"

namespace dorb::backtest::testing {

inline constexpr const char* HAND_ODDS_FILE =
    "DORB odds 1\n"
    "races 200\n"
    "b 0.02\n"
    "log_likelihood -300\n"
    "morning_line_races 150\n"
    "morning_line_a 1\n"
    "morning_line_b 0\n"
    "morning_line_log_likelihood -250\n";

inline constexpr double NO_ODDS = -1.0;

// The race file's text with each entry's morning line and final odds (by post, from 1) in their
// columns after the jockey's and the trainer's.
inline std::string with_odds(const std::string& text,
                             const std::vector<std::pair<double, double>>& by_post) {
    constexpr std::size_t ODDS_COLUMN = 183;
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        at = end + 1;
        int post = 0;
        char letter = 0;
        if (std::sscanf(line.c_str(), "%3d  %c", &post, &letter) == 2 && post >= 1 &&
            static_cast<std::size_t>(post) <= by_post.size()) {
            const auto [morning_line, final_odds] = by_post[static_cast<std::size_t>(post - 1)];
            char odds[32];
            std::snprintf(odds, sizeof odds, "%7.2f%7.2f", morning_line, final_odds);
            line.resize(ODDS_COLUMN - 1, ' ');
            line += odds;
        }
        out += line + '\n';
    }
    return out;
}

inline void give_odds(const char* file, const std::vector<std::pair<double, double>>& by_post) {
    write_text(file, with_odds(read_text(file), by_post));
}

// The races above, and DORB.odds, in the working directory.
inline void give_the_races_odds() {
    const std::vector<std::pair<double, double>> race_1 = {
        {1.00, 1.60}, {3.00, 3.20}, {3.00, 4.50}, {7.00, 12.00}};
    write_text("races/AQU34134.07", with_odds(with_a_first_starter(), race_1));
    give_odds("races/AQU34134.01", race_1);
    give_odds("races/AQU34134.02",
              {{5.00, 40.00}, {1.00, 1.00}, {NO_ODDS, 60.00}, {2.00, 2.00}, {9.00, 20.00}});
    give_odds("races/BEL34135.03", {{2.00, 1.80}, {1.00, NO_ODDS}, {2.00, 3.10}, {2.00, 2.20}});
    give_odds("races/BEL34135.04",
              {{2.00, 1.20}, {3.00, 5.30}, {4.00, 6.00}, {5.00, NO_ODDS}, {6.00, 3.00}});
    write_text("DORB.odds", HAND_ODDS_FILE);
}

// The races above backtested with the odds line of DORB.odds.
class PricedRaces : public BacktestRaces {
  protected:
    PricedRaces() {
        give_the_races_odds();
        EXPECT_EQ(odds::read_model_file("DORB.odds", model_).status, odds::ModelFileStatus::read);
        std::vector<std::string> files;
        std::vector<PassedOver> failed;
        collect_race_files({"races"}, files, failed);
        backtest_.model = &model_;
        FileVerdict verdict;
        for (const std::string& file : files) backtest_.add_file(file, prediction(), verdict);
        backtest_.finish();
    }
    odds::OddsModel model_;
    Backtest backtest_;
};

}  // namespace dorb::backtest::testing
