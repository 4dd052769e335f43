// A backtest over the hand-made races: every figure worked out by hand from the recorded
// finishes and payoffs, to the cent.

#include "backtest/backtest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "backtest/html_page.h"
#include "backtest/race_files.h"
#include "backtest/race_pricing.h"
#include "backtest/report.h"
#include "backtest_fixture.h"
#include "odds/model_file.h"
#include "odds_races.h"

namespace dorb::backtest {
namespace {

using testing::BacktestRaces;
using testing::collect_race_files;
using testing::prediction;
using testing::read_text;
using testing::write_text;

// What one pick rank (top, second or third) should add up to over the four races that count. The
// sum of finishes takes in just the known ones, and returned is in cents, in the order win, place,
// show.
struct PickFigures {
    int32_t starts, wins, in_money, finish_sum, finishes_known;
    std::array<int64_t, POOLS> returned;  // on 4 x $2 each, but 3 to show
};

void expect_pick(const PickTally& pick, const PickFigures& want, const char* which) {
    SCOPED_TRACE(which);
    EXPECT_EQ(pick.starts, want.starts);
    EXPECT_EQ(pick.wins, want.wins);
    EXPECT_EQ(pick.in_money, want.in_money);
    EXPECT_EQ(pick.finish_sum, want.finish_sum);
    EXPECT_EQ(pick.finishes_known, want.finishes_known);
    // Each pick finished in the money of race 3, which had no show pool: that bet is left out.
    for (int32_t pool = WIN; pool < POOLS; ++pool) {
        EXPECT_EQ(pick.pools[pool].staked, pool == SHOW ? 600 : 800) << pool;
        EXPECT_EQ(pick.pools[pool].returned, want.returned[pool]) << pool;
        EXPECT_EQ(pick.pools[pool].not_known, pool == SHOW ? 1 : 0) << pool;
    }
}

// Backtests the races folder plus missing.01, a path with no file behind it. The walk lists such a
// path like the rest and reports no failure; it shows up later, when add_file counts it as
// unreadable.
Backtest run_folder(Split split, predict::Prediction& prediction) {
    std::vector<std::string> files;
    std::vector<PassedOver> failed;
    collect_race_files({"races", "missing.01"}, files, failed);
    EXPECT_TRUE(failed.empty());
    Backtest backtest;
    backtest.split_by(split);
    backtest.all_groups = true;
    FileVerdict verdict;
    for (const std::string& file : files) backtest.add_file(file, prediction, verdict);
    backtest.finish();
    return backtest;
}

TEST_F(BacktestRaces, AddsUpThePicksOfEveryRaceWithResults) {
    write_text("races/AQU34136.01", "no race file\n");
    const Backtest backtest = run_folder(Split::none, prediction());
    const Tally& t = backtest.overall;
    EXPECT_EQ(t.races, 4);
    EXPECT_EQ(t.starters, 4 + 5 + 3 + 5);  // the horse that did not start is no starter
    // A pick at random wins a field of n once in n, added up as FIELD_SIZES_MULTIPLE / n to stay
    // in whole numbers. Here 1/4 + 1/5 + 1/3 + 1/5 = 0.983, which over four races is the 24.6% in
    // the report test.
    EXPECT_EQ(t.random_wins, FIELD_SIZES_MULTIPLE / 4 + FIELD_SIZES_MULTIPLE / 5 +
                                 FIELD_SIZES_MULTIPLE / 3 + FIELD_SIZES_MULTIPLE / 5);
    // Race 2's dead heat is a win at the dead-heat payoff; in race 4 the third pick's finish
    // is not known, so it lost.
    expect_pick(t.picks[0], {4, 2, 3, 1 + 1 + 2 + 4, 4, {520 + 310, 300 + 260 + 340, 240 + 220}},
                "top");
    // In race order the second picks are posts 3, 4, 3 and 5, home second, fourth, first and
    // third. The place returns are race 1's $4.00 and race 3's $4.40, the show returns $2.80 each
    // from races 1 and 4.
    expect_pick(t.picks[1], {4, 1, 3, 2 + 4 + 1 + 3, 4, {820, 400 + 440, 280 + 280}}, "second");
    // Posts 2, 5, 4 and 4, three times third. The last one's finish is not recorded, so three
    // finishes are known, adding up to 9, while the bets on it count as lost.
    expect_pick(t.picks[2], {4, 0, 3, 3 + 3 + 3, 3, {0, 0, 320 + 280}}, "third");
    // Margins 55, 14, 44 and 28: a race in each quarter.
    const std::vector<MarginBand> bands = margin_bands(t);
    ASSERT_EQ(bands.size(), 4u);
    // Sorted, the margins are 14, 28, 44 and 55, and the edges fall on the second, third and
    // fourth. The lowest band starts at 0, not at 14, which leaves no smaller margin without a
    // band.
    const int32_t lows[] = {0, 28, 44, 55};
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(bands[n].low, lows[n]);
        EXPECT_EQ(bands[n].top.starts, 1);
    }
    // Race 2, with margin 14, is alone in the lowest band and paid its dead-heat $3.10. Among the
    // other three bands the one win is race 1's, at $5.20.
    EXPECT_EQ(bands[0].top.pools[WIN].returned, 310);
    EXPECT_EQ(bands[1].top.wins + bands[2].top.wins + bands[3].top.wins, 1);
    EXPECT_EQ(bands[1].top.pools[WIN].returned + bands[2].top.pools[WIN].returned +
                  bands[3].top.pools[WIN].returned,
              520);
    // The race of first-time starters and the two with impossible results change no figure.
    EXPECT_EQ(backtest.no_results, 1);
    EXPECT_EQ(backtest.not_rated, 1);
    EXPECT_EQ(backtest.impossible, 2);
    EXPECT_EQ(backtest.unreadable, 2);
}

TEST_F(BacktestRaces, TopPickThatDidNotStartGivesWayToTheNextBest) {
    Backtest backtest;
    FileVerdict verdict;
    ASSERT_EQ(backtest.add_file("races/BEL34135.03", prediction(), verdict), FileStatus::counted);
    const RaceOutcome& race = verdict.race;
    EXPECT_EQ(race.starters, 3);
    ASSERT_EQ(race.pick_count, 3);
    // Post, score and finish of each pick in rank order. Post 2, the best score on the card, is
    // missing from the list, and the next three have moved up one rank.
    const std::array<std::array<int32_t, 3>, 3> picks = {{{1, 416, 2}, {3, 372, 1}, {4, 252, 3}}};
    for (std::size_t n = 0; n < picks.size(); ++n) {
        EXPECT_EQ(race.picks[n].post, picks[n][0]) << n;
        EXPECT_EQ(race.picks[n].score, picks[n][1]) << n;
        EXPECT_EQ(race.picks[n].finish, picks[n][2]) << n;
    }
    EXPECT_EQ(race.winner_post, 3);
    EXPECT_EQ(race.winner_payoff, 820);
}

// The lines of the horse's entry, its past races and its result.
std::string entry_of(const std::string& text, const std::string& name) {
    // Steps back from the name to the start of its line, then past four line ends: the entry, two
    // past races and the result. For a name on the first line rfind gives npos, and adding 1 wraps
    // that to 0, the start of the text.
    const std::size_t start = text.rfind('\n', text.find(name)) + 1;
    std::size_t end = start;
    for (int lines = 0; lines < 4; ++lines) end = text.find('\n', end) + 1;
    return text.substr(start, end - start);
}

// A race whose file lists its horses in post order is predicted from the card as read; one
// listed out of order, from the card arranged by post position. Both come out alike, and leave
// the card alike, with a post missing from the field as well.
TEST_F(BacktestRaces, RaceListedInPostOrderComesOutAsOneListedOutOfOrder) {
    // Race 1 without post 2 (third home): post 4 becomes third.
    std::string text = read_text("races/AQU34134.01");
    // Both arguments are worked out before erase changes text, so position and length belong to
    // the same entry.
    text.erase(text.find(entry_of(text, "Brass Button")), entry_of(text, "Brass Button").size());
    text.replace(text.find('\n') - 1, 1, "3");
    text.replace(text.find("       4    0.00"), 8, "       3");
    const std::string first = entry_of(text, "Morning Glory");
    const std::string third = entry_of(text, "Copper Kettle");
    std::string swapped = text;
    // The third horse's lines go in ahead of the first's, and for a moment the text holds them
    // twice. rfind then removes the later copy; find would take out the new one and put the file
    // back in post order.
    swapped.replace(swapped.find(first), first.size(), third + first);
    swapped.erase(swapped.rfind(third), third.size());
    write_text("races/AQU34134.01", text);
    write_text("races/AQU34134.02", swapped);

    struct Seen {
        RaceOutcome race;
        card::RaceCard card;
    };
    std::array<Seen, 2> seen;
    for (std::size_t n = 0; n < seen.size(); ++n) {
        Backtest backtest;
        FileVerdict verdict;
        ASSERT_EQ(backtest.add_file(n == 0 ? "races/AQU34134.01" : "races/AQU34134.02",
                                    prediction(), verdict),
                  FileStatus::counted);
        // RACE_CARD is one card shared by the loads, so it is copied here, before the next
        // add_file overwrites it.
        seen[n] = {verdict.race, card::RACE_CARD};
    }
    const RaceOutcome& in_order = seen[0].race;
    const RaceOutcome& out_of_order = seen[1].race;
    EXPECT_EQ(in_order.starters, 3);
    ASSERT_EQ(in_order.pick_count, 3);
    EXPECT_EQ(out_of_order.pick_count, 3);
    for (std::size_t n = 0; n < 3; ++n) {
        const PickOutcome& a = in_order.picks[n];
        const PickOutcome& b = out_of_order.picks[n];
        EXPECT_EQ(a.post, b.post) << n;
        EXPECT_EQ(a.score, b.score) << n;
        EXPECT_EQ(a.finish, b.finish) << n;
        EXPECT_EQ(a.payoffs, b.payoffs) << n;
        EXPECT_EQ(a.final_odds, b.final_odds) << n;
        EXPECT_EQ(a.layoff, b.layoff) << n;
    }
    EXPECT_EQ(in_order.picks[0].post, 1);
    EXPECT_EQ(in_order.winner_post, out_of_order.winner_post);
    EXPECT_EQ(in_order.winner_payoff, out_of_order.winner_payoff);
    EXPECT_EQ(in_order.favourite.post, out_of_order.favourite.post);
    EXPECT_EQ(in_order.exotic_returns, out_of_order.exotic_returns);
    EXPECT_EQ(in_order.top_jockey, out_of_order.top_jockey);
    // Laid out by post position afterwards, post 2 a scratched slot.
    const card::RaceCard& a = seen[0].card;
    const card::RaceCard& b = seen[1].card;
    // Three horses but four slots: the card runs up to the highest post, 4, with post 2 left as a
    // gap.
    ASSERT_EQ(a.ENTRY_COUNT, 4);
    EXPECT_EQ(b.ENTRY_COUNT, 4);
    EXPECT_TRUE(a.is_scratched(2));
    for (int32_t post = 1; post <= card::ENTRY_SLOTS; ++post) {
        EXPECT_EQ(a.POST_POSITION(post), b.POST_POSITION(post)) << post;
        EXPECT_EQ(a.is_scratched(post), b.is_scratched(post)) << post;
        EXPECT_EQ(a.FINISH_POSITION(post), b.FINISH_POSITION(post)) << post;
        EXPECT_EQ(a.FILE_SLOT(post), b.FILE_SLOT(post)) << post;
    }
}

TEST_F(BacktestRaces, ReportsTheFiguresWithinEightyColumns) {
    write_text("races/AQU34136.01", "no race file\n");
    // No model is set and no race here has all its final odds, so the report must say that the
    // favourite and the overlays are not known rather than print zeros.
    const std::string report = format_report(run_folder(Split::track, prediction()));
    // The $36.00 on the trifecta box is three races of six orders at $2. Three show bets on race 3
    // and one box make the four left out. AQU's win ROI is $8.30 back on $4.00, +107.5%; BEL's
    // show ROI of -100.0 rests on race 4 alone.
    EXPECT_EQ(report,
              "DORB backtest: 4 races, 17 starters, average field 4.3\n"
              "\n"
              "Races where at least half the starters had past races: 4\n"
              "\n"
              "               Starts     Wins   Win %   ITM %\n"
              "Top pick            4        2    50.0    75.0\n"
              "Second pick         4        1    25.0    75.0\n"
              "Third pick          4        0     0.0    75.0\n"
              "\n"
              "$2 bets                 Staked    Returned         Net   ROI %\n"
              "Top pick     win          8.00        8.30        0.30    +3.8\n"
              "             place        8.00        9.00        1.00   +12.5\n"
              "             show         6.00        4.60       -1.40   -23.3\n"
              "Second pick  win          8.00        8.20        0.20    +2.5\n"
              "             place        8.00        8.40        0.40    +5.0\n"
              "             show         6.00        5.60       -0.40    -6.7\n"
              "Third pick   win          8.00        0.00       -8.00  -100.0\n"
              "             place        8.00        0.00       -8.00  -100.0\n"
              "             show         6.00        6.00        0.00    +0.0\n"
              "Exacta       1-2          8.00       21.40       13.40  +167.5\n"
              "             box         16.00       52.20       36.20  +226.3\n"
              "Trifecta     box         36.00       64.80       28.80   +80.0\n"
              "Left out: 4 in-the-money bets, payoff not recorded or pool not offered.\n"
              "\n"
              "Top pick by its score margin over the second pick\n"
              "Margin          Races     Wins   Win %   ITM %  Win ROI %\n"
              "0-27                1        1   100.0   100.0      +55.0\n"
              "28-43               1        0     0.0     0.0     -100.0\n"
              "44-54               1        0     0.0   100.0     -100.0\n"
              "55+                 1        1   100.0   100.0     +160.0\n"
              "Each band holds about a quarter of the races, its edges drawn from the margins.\n"
              "\n"
              "A pick at random would win 24.6% of these races.\n"
              "The top pick's average finish: 2.0.\n"
              "\n"
              "Top pick by track\n"
              "Track        Races  Field    Wins  Win %  ITM %  Win ROI Place ROI Show ROI\n"
              "AQU              2    4.5       2  100.0  100.0   +107.5     +40.0    +15.0\n"
              "BEL              2    4.0       0    0.0   50.0   -100.0     -15.0   -100.0\n"
              "\n"
              "Post-time favourite: not known, no race has every starter's final odds.\n"
              "\n"
              "Bets on overlays: not known, the odds figures need dorb-backtest --fit.\n"
              "\n"
              "Not rated: 1 race where no starter had a score (nothing to rate on).\n"
              "Skipped: 1 without results, 2 with impossible results, 2 unreadable.\n");
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
}

TEST_F(BacktestRaces, SplitsByClassDistanceAndFieldSize) {
    // The four races share one class and one distance, so those splits give a single group. Their
    // fields of 4, 5, 3 and 5 starters give three, and the labels must come in order of size, not
    // in the order read.
    const std::array<std::pair<Split, std::vector<std::string>>, 3> splits = {{
        {Split::race_class, {"Clm"}},
        {Split::distance, {"6 f."}},
        {Split::field, {"3", "4", "5"}},
    }};
    for (const auto& [split, labels] : splits) {
        const Backtest backtest = run_folder(split, prediction());
        std::vector<std::string> found;
        int32_t races = 0;
        for (const auto& [key, tally] : backtest.sections.at(0).groups) {
            found.push_back(key.label);
            races += tally.races;
        }
        EXPECT_EQ(found, labels);
        EXPECT_EQ(races, 4);
    }
}

// Jobs tally their shares of the files apart and the run adds the shares up: every split,
// margins, priced races and the files left out come out as one run over all the files gives
// them, in the report and on the page.
TEST_F(BacktestRaces, SharesTalliedApartAddUpToTheWholeRun) {
    testing::give_the_races_odds();
    odds::OddsModel model;
    ASSERT_EQ(odds::read_model_file("DORB.odds", model).status, odds::ModelFileStatus::read);
    write_text("races/AQU34136.01", "no race file\n");
    std::vector<std::string> files;
    std::vector<PassedOver> failed;
    collect_race_files({"races", "missing.01"}, files, failed);
    // Splits are taken by number from track to margin, so one placed between them in the enum
    // joins the test by itself. Each backtest points at model, which is declared before them and
    // outlives them.
    const auto set_up = [&model](Backtest& backtest) {
        for (int32_t split = static_cast<int32_t>(Split::track);
             split <= static_cast<int32_t>(Split::margin); ++split)
            backtest.split_by(static_cast<Split>(split));
        backtest.all_groups = true;
        backtest.keep_returns = true;
        backtest.model = &model;
    };
    Backtest whole;
    Backtest added;
    set_up(whole);
    set_up(added);
    std::array<Backtest, 3> shares;
    for (Backtest& share : shares) set_up(share);
    FileVerdict verdict;
    for (std::size_t n = 0; n < files.size(); ++n) {
        whole.add_file(files[n], prediction(), verdict);
        // Each file is read once and its verdict dealt out in turn: files 0, 3 and 6 go to the
        // first share, 1, 4 and 7 to the second. Adding the shares one after another would not
        // follow the file order, so the counted races' returns and odds go to added here.
        shares[n % shares.size()].tally(verdict);
        if (verdict.status == FileStatus::counted)
            added.keep_in_order(returns_of(verdict.race), verdict.race.odds);
    }
    for (const Backtest& share : shares) {
        std::string bytes;
        share.put_share(bytes);
        ASSERT_TRUE(added.add_share(bytes));
        // Bytes that are not one whole share are refused.
        Backtest other;
        // Set up like the rest, so that a refusal comes from the length alone: one byte short,
        // then one zero byte too long. std::string counts that zero as part of its text.
        set_up(other);
        EXPECT_FALSE(other.add_share(std::string_view(bytes).substr(0, bytes.size() - 1)));
        EXPECT_FALSE(other.add_share(bytes + '\0'));
    }
    whole.finish();
    added.finish();
    // Guards the comparisons below: with no priced races, both sides could agree on nothing.
    EXPECT_GT(whole.overall.overlays.races, 0);
    EXPECT_EQ(whole.unreadable, 2);
    EXPECT_EQ(format_report(added), format_report(whole));
    const auto page = [&model](const Backtest& backtest) {
        return html_page(backtest, calibration_bands(backtest.priced_races, model));
    };
    EXPECT_EQ(page(added), page(whole));
}

TEST_F(BacktestRaces, FolderGivesItsRaceFilesInNameOrderWithSubfolders) {
    write_text("races/notes.txt", "not a race\n");
    write_text("races/DORB.log", "log\n");
    std::filesystem::create_directory("races/old");
    std::filesystem::copy_file("races/AQU34134.01", "races/old/AAA34134.01");
    // "B/" falls between "AQU..." and "BEL...": a subfolder among the folder's own files.
    std::filesystem::create_directory("races/B");
    std::filesystem::copy_file("races/AQU34134.01", "races/B/CCC34134.01");
    std::vector<std::string> files;
    std::vector<PassedOver> failed;
    // named.txt does not exist and has no race file's name, yet a path given outright is listed as
    // it stands, ahead of the folder that follows it. In byte order capitals come before small
    // letters, which puts races/old last.
    collect_race_files({"named.txt", "races"}, files, failed);
    EXPECT_EQ(files, (std::vector<std::string>{
                         "named.txt", "races/AQU34134.01", "races/AQU34134.02", "races/AQU34134.03",
                         "races/AQU34134.04", "races/B/CCC34134.01", "races/BEL34135.03",
                         "races/BEL34135.04", "races/BEL34135.05", "races/BEL34135.06",
                         "races/old/AAA34134.01"}));
    EXPECT_TRUE(failed.empty());
}

// The walk's own account of the entries it passes over (checked against the survey's by
// collect_race_files) keeps the survey's order, which is each listing's, not the name order
// the walk goes in.
TEST_F(BacktestRaces, WalkPassesOverWhatTheSurveyDoesInTheSurveysOrder) {
    const char* const folders[] = {"races/z", "races/a", "races/m", "races/m/b", "races/m/a"};
    for (const char* folder : folders) {
        std::filesystem::create_directories(folder);
        for (const char* name : {"/ZZZ34134.01", "/AAA34134.01", "/MMM34134.01"})
            ASSERT_EQ(::mkfifo((std::string(folder) + name).c_str(), 0600), 0);
    }
    std::filesystem::copy_file("races/AQU34134.01", "races/m/a/BBB34134.01");
    ASSERT_EQ(::mkfifo("XXX34134.01", 0600), 0);
    std::vector<std::string> files;
    std::vector<PassedOver> failed;
    collect_race_files({"races/m", "XXX34134.01", "races", "missing.01"}, files, failed);
    // races/m is given twice, once by itself and once inside races, so its entries count twice.
    // Three FIFOs in each of m, m/b and m/a, then XXX34134.01, then three in each of five folders
    // make 25.
    EXPECT_EQ(failed.size(), 3U * 3 + 1 + 3 * 5);
    // The one real file under races/m, then the fixture's eight and that file again under races,
    // then missing.01: 11.
    EXPECT_EQ(files.size(), 1U + 9 + 1);
}

TEST_F(BacktestRaces, FolderThatCannotBeReadIsNamedAndTheWalkGoesOn) {
    std::filesystem::create_directories("races/a/shut");
    std::filesystem::create_directory("races/b");
    std::filesystem::copy_file("races/AQU34134.01", "races/a/shut/AQU34134.01");
    std::filesystem::copy_file("races/AQU34134.01", "races/b/BBB34134.01");
    std::filesystem::permissions("races/a/shut", std::filesystem::perms::none);
    std::vector<std::string> files;
    std::vector<PassedOver> failed;
    {
        // The block ends the loss of privilege before the permissions are put back, which user
        // nobody could not do.
        const testing::WithoutPrivilege nobody;
        collect_race_files({"races"}, files, failed);
    }
    std::filesystem::permissions("races/a/shut", std::filesystem::perms::owner_all);
    ASSERT_EQ(failed.size(), 1U);
    EXPECT_EQ(failed[0].path, "races/a/shut");
    EXPECT_EQ(failed[0].problem, "cannot read the folder");
    // The fixture's eight files and BBB34134.01; the copy inside the shut folder is not among
    // them. races/b comes after races/a, so its file shows that the walk went on.
    EXPECT_EQ(files.size(), 9U);
    EXPECT_EQ(files.back(), "races/b/BBB34134.01");
}

}  // namespace
}  // namespace dorb::backtest
