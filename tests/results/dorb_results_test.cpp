// dorb-results run as a program over a hand-written chart and the race files it names, and the
// pieces it is made of: amounts, names, matching.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "card/race_file.h"
#include "results/amounts.h"
#include "results/chart.h"
#include "results/horse_names.h"
#include "results/race_results.h"
#include "results_tool.h"
#include "support/scratch_directory.h"
#include "support/tool_run.h"
#include "util/file_units.h"

namespace dorb::results {
namespace {

namespace fs = std::filesystem;
using card::RACE_CARD;
using test::read_text;
using test::write_text;

using test::ToolRun;

// The fixture as the program's own writer writes it, so that the comparison after the tool ran
// does not depend on the writer's spelling of the fields it does not own.
void copy_race_file(const std::string& name, const fs::path& to) {
    // The race travels through the global RACE_CARD: read_race fills it from the fixture and
    // save_race_file, which is given only a path, writes out what it holds. Whatever card a test
    // had loaded before is gone after this call.
    read_race((FIXTURES / name).string());
    const std::string target = (to / name).string();
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_TRUE(card::save_race_file(util::TextView(std::string_view(target))));
}

// Line ends are dropped, and a newline at the end of the text adds no empty last line: "a\nb\n"
// and "a\nb" both give two lines. Blank lines in between are kept.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines that are not result records, found from the layout: after every entry record
// and its pacelines comes its result record; the race result record ends the file.
// The entry line's final odds, as the chart gives them.
std::string final_odds_of(const std::string& entry_line) {
    // The schema counts columns from 1 and substr from 0, hence the minus one. The padding is
    // kept, so callers compare the full width of the field. A line that ends before the field
    // makes substr throw.
    const card::schema::Field& odds = card::schema::field(card::schema::FieldId::FINAL_ODDS);
    return entry_line.substr(static_cast<std::size_t>(odds.first - 1),
                             static_cast<std::size_t>(odds.width));
}

// The file's lines without the result records and the entries' final odds.
std::vector<std::string> without_results(const std::string& text) {
    // The walk relies on the layout header, then per entry its line, its pacelines and its result
    // record, then the race result. With two entries of 1 and 2 pacelines there are 9 lines: i
    // goes from 1 to 4 to 8 and stops there, on the race result. The text must have at least its
    // header line.
    const std::vector<std::string> all = lines_of(text);
    std::vector<std::string> kept{all.front()};
    std::size_t i = 1;
    // The last line is the race result record, so the loop ends before it and it is never taken
    // for an entry.
    while (i + 1 < all.size()) {
        const card::schema::Field& odds = card::schema::field(card::schema::FieldId::FINAL_ODDS);
        // Everything from the final odds to the end of the entry line is cut, so a comparison of
        // two results says nothing about those columns; final_odds_of covers the odds.
        kept.push_back(all[i].substr(0, static_cast<std::size_t>(odds.first - 1)));
        const card::schema::Field& count =
            card::schema::field(card::schema::FieldId::PACELINE_COUNT);
        // stoi skips leading blanks, so a right-aligned count reads correctly, but a wholly blank
        // field throws. A wrong count would put every later step on the wrong kind of line.
        const int pacelines = std::stoi(all[i].substr(static_cast<std::size_t>(count.first - 1),
                                                      static_cast<std::size_t>(count.width)));
        for (int k = 1; k <= pacelines; ++k) kept.push_back(all[i + k]);
        // Past the pacelines, two more lines: the entry's own and its result record, which is
        // thereby left out.
        i += static_cast<std::size_t>(pacelines) + 2;
    }
    return kept;
}

// What one horse's result should read back as. Amounts are in cents, 1220 being 12.20, with 0 for
// a bet that paid nothing on this horse and -1 for one that is not known.
struct Expected {
    int32_t post;
    // The official finish, shared by horses in a dead heat; 0 means the horse did not start.
    int32_t finish;
    int32_t win;
    int32_t place;
    int32_t show;
};

// Checks a race file by loading it again, so the values come from the disk and not from a card
// left in memory. The race amounts are the exacta, trifecta and superfecta, in that order.
// RACE_CARD holds this file's race afterwards.
void expect_results(const std::string& file, const std::vector<Expected>& entries,
                    std::array<int32_t, 3> race) {
    read_race(file);
    // An equal count means that no horse of the file goes unchecked, as long as the posts listed
    // are distinct.
    ASSERT_EQ(RACE_CARD.ENTRY_COUNT, static_cast<int32_t>(entries.size()));
    for (const Expected& e : entries) {
        // Horses are looked up by post, since a slot is a place in the loaded card and need not
        // equal the post. The check for at least 1 keeps a post that is not found from being used
        // as an index.
        const int32_t slot = RACE_CARD.FILE_SLOT(e.post);
        ASSERT_GE(slot, 1);
        SCOPED_TRACE("post " + std::to_string(e.post));
        EXPECT_EQ(RACE_CARD.FINISH_POSITION(slot), e.finish);
        EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(slot, 1), e.win);
        EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(slot, 2), e.place);
        EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(slot, 3), e.show);
    }
    // The card numbers its race amounts from 1, the array from 0.
    for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(n), race[n - 1]);
}

class DorbResultsTest : public ::testing::Test {
  protected:
    // googletest builds a new fixture object for each test, so every test gets a directory of its
    // own, in place before the body runs and released after its last check.
    test::ScratchDirectory scratch;
};

// Race 3's file is left out on purpose: the tool should mention it on standard output and still
// end with status 0 and no error text.
TEST_F(DorbResultsTest, RecordsEveryRaceOfTheChartInItsRaceFile) {
    fs::create_directory("races");
    copy_race_file("CD_08522.01", "races");
    copy_race_file("CD_08522.02", "races");
    copy_race_file("CD_08522.04", "races");
    copy_race_file("CD_08522.05", "races");
    // Taken after the copy and before the run, so any later difference is the tool's doing.
    const std::string before_1 = read_text("races/CD_08522.01");
    const std::string before_2 = read_text("races/CD_08522.02");

    const ToolRun r = run("--dir races " + (FIXTURES / "cd20230502tch.xml").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "CD 2023-05-02 race 1: races/CD_08522.01: 5 of 6 horses matched; did not start: "
              "5 Late Scratch\n"
              "CD 2023-05-02 race 2: races/CD_08522.02: 4 of 4 horses matched\n"
              "CD 2023-05-02 race 3: no race file races/CD_08522.03\n"
              "CD 2023-05-02 race 4: races/CD_08522.04: 5 of 5 horses matched\n"
              "CD 2023-05-02 race 5: races/CD_08522.05: 4 of 4 horses matched\n");

    // Race 1: the Irish horse won; the coupled 1A is post 2; the disqualified horse, "dq-" in
    // the chart, keeps its official fourth; "&amp;" is read as "&"; the $0.50 trifecta and the
    // $0.10 superfecta are converted to $2 tickets; the daily double is no race amount.
    expect_results("races/CD_08522.01",
                   {{1, 2, 0, 384, 294},
                    {2, 5, 0, 0, 0},
                    {3, 3, 0, 0, 560},
                    {4, 1, 1220, 640, 400},
                    {5, 0, 0, 0, 0},
                    {6, 4, 0, 0, 0}},
                   {9896, 49380, 2469140});
    // Race 2: a dead heat for the win ("dh-" in the chart), both winners paying; the $1 exacta
    // doubled; no trifecta or superfecta offered.
    expect_results(
        "races/CD_08522.02",
        {{1, 1, 420, 300, 240}, {2, 1, 680, 410, 320}, {3, 3, 0, 0, 260}, {4, 4, 0, 0, 0}},
        {2110, -1, -1});
    // Race 4: a dead heat for second keeps both place payoffs; the horse disqualified from
    // second to fourth paid nothing.
    expect_results("races/CD_08522.04",
                   {{1, 1, 840, 420, 300},
                    {2, 2, 0, 310, 260},
                    {3, 2, 0, 290, 240},
                    {4, 4, 0, 0, 0},
                    {5, 5, 0, 0, 0}},
                   {2000, -1, -1});
    // Race 5: no show betting in a field of four, so no show bet is known.
    expect_results("races/CD_08522.05",
                   {{1, 1, 320, 240, -1}, {2, 2, 0, 280, -1}, {3, 3, 0, 0, -1}, {4, 4, 0, 0, -1}},
                   {-1, -1, -1});

    // Header, pacelines and the entry columns before the final odds must come through the run
    // unchanged.
    EXPECT_EQ(without_results(read_text("races/CD_08522.01")), without_results(before_1));
    EXPECT_EQ(final_odds_of(lines_of(read_text("races/CD_08522.01"))[1]), "   2.73");
    EXPECT_EQ(without_results(read_text("races/CD_08522.02")), without_results(before_2));

    // The chart is official: a second run replaces the results with the same ones.
    const std::string after = read_text("races/CD_08522.01");
    // Now the files already hold results, so this run shows that they are replaced in place and
    // not added a second time.
    EXPECT_EQ(run("--dir races " + (FIXTURES / "cd20230502tch.xml").string()).status, 0);
    EXPECT_EQ(read_text("races/CD_08522.01"), after);
}

// The exit status tells the two kinds of failure apart: 1 for charts that could not be read, 2 for
// a command line that could not be understood.
TEST_F(DorbResultsTest, UnreadableChartsAndUsage) {
    // The helper returns the file arguments together with the exact error text expected for them,
    // so the two are kept in step there.
    const MalformedCharts malformed = write_malformed_charts();
    const ToolRun r = run(malformed.files);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, malformed.errors);
    // In turn: no chart named, an option without its value, and an unknown option, which is
    // refused even though a chart file follows it.
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("--dir").status, 2);
    EXPECT_EQ(run("--frobnicate x.xml").status, 2);
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: dorb-results [--dir DIR] CHARTFILE..."), std::string::npos);
}

TEST_F(DorbResultsTest, AnUnreadableRaceFileIsLeftAloneAndReported) {
    // Without --dir the race files are looked for under their bare names, so this file stands
    // where the tool expects race 2.
    write_text("CD_08522.02", "CD  not a race file\n");
    const ToolRun r = run((FIXTURES / "cd20230502tch.xml").string());
    EXPECT_EQ(r.status, 1);
    // This notice goes to standard output with the other race lines; only the exit status marks
    // the run as failed.
    EXPECT_NE(r.out.find("race 2: CD_08522.02 unreadable, not changed\n"), std::string::npos);
    EXPECT_EQ(read_text("CD_08522.02"), "CD  not a race file\n");
}

TEST_F(DorbResultsTest, AChartRaceOfNoHorseOfItsRaceFileLeavesTheFileAlone) {
    // Race 3 of the chart is "Nowhere Man" alone; its race file holds race 2's horses.
    copy_race_file("CD_08522.02", ".");
    // The tool picks a race file by its name, so renaming is enough to offer it the wrong horses
    // for race 3.
    fs::rename("CD_08522.02", "CD_08522.03");
    const std::string before = read_text("CD_08522.03");
    copy_race_file("CD_08522.01", ".");
    const ToolRun r = run((FIXTURES / "cd20230502tch.xml").string());
    // One refused race makes the whole run end with 1, even though race 1 was recorded.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "dorb-results: CD 2023-05-02 race 3: no horse of the chart in CD_08522.03 (4 "
              "horses), not changed\n");
    EXPECT_EQ(read_text("CD_08522.03"), before);
    // The other races are recorded all the same.
    EXPECT_NE(r.out.find("race 1: CD_08522.01: 5 of 6 horses matched"), std::string::npos);
}

// Results are gathered over all charts on the command line before anything is written. Race 2
// comes once in the fixture chart and twice in the corrected one, which makes the three times in
// the message.
TEST_F(DorbResultsTest, ARaceGivenAgainIsWrittenOnceWithTheLastValues) {
    copy_race_file("CD_08522.02", ".");
    // A corrected chart of race 2 that also gives the race twice: the last one is official.
    const std::string race_2 = R"(<RACE NUMBER="2"><ENTRY><NAME>Tie Breaker</NAME>
        <POST_POS>1</POST_POS><OFFICIAL_FIN>%</OFFICIAL_FIN><WIN_PAYOFF>9.00</WIN_PAYOFF>
        <PLACE_PAYOFF>5.00</PLACE_PAYOFF><SHOW_PAYOFF>3.00</SHOW_PAYOFF></ENTRY></RACE>)";
    std::string corrected = R"(<CHART RACE_DATE="2023-05-02"><TRACK><CODE>CD</CODE></TRACK>)";
    // The finish replaces the % in the template, first 4 and then 1. The two copies differ in
    // nothing else, so the finish read back tells which of them was used.
    for (const char finish : {'4', '1'}) {
        std::string race = race_2;
        race[race.find('%')] = finish;
        corrected += race;
    }
    write_text("corrected.xml", corrected + "</CHART>");
    // Order matters here: the corrected chart must come second for its values to count.
    const ToolRun r = run((FIXTURES / "cd20230502tch.xml").string() + " corrected.xml");
    EXPECT_EQ(r.status, 0) << r.err;
    // The last copy lists a single horse and that horse is matched, so the other three are taken
    // as non-starters.
    EXPECT_NE(r.out.find("CD 2023-05-02 race 2: CD_08522.02: 1 of 4 horses matched; did not start: "
                         "2 Even Steven, 3 Third Wheel, 4 Last Call; the race is given 3 times, "
                         "the last one counts\n"),
              std::string::npos)
        << r.out;
    // One line for each of the chart's five races: the repeated race 2 is reported once, and the
    // four without a file get a line each.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5);
    read_race("CD_08522.02");
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(1), 1);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 1), 900);
    // The first chart gave an exacta of 21.10 for this race. The last copy has none, and the
    // earlier amount is not carried over: a later copy replaces the race whole, not field by
    // field.
    EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(1), -1);
}

TEST(Amounts, CentsWithoutFloatingPoint) {
    const std::vector<std::pair<const char*, int64_t>> cases = {
        {"98.96", 9896}, {" 2 ", 200},   {"0.5", 50},        {"0.10", 10}, {"1,234.57", 123457},
        {"0.00", 0},     {"", -1},       {"-2.00", -1},      {"abc", -1},  {"1.2.3", -1},
        {"12 34", -1},   {"2.345", 235}, {"99999999999", -1}};
    // Text that is no amount gives -1, which keeps an empty field apart from a true "0.00". Blanks
    // around the number are accepted but not within it, and the third decimal of 2.345 rounds up
    // to 235.
    for (const auto& [text, cents] : cases) EXPECT_EQ(cents_of(text), cents) << text;
    // Rounded down to the cent: a $1 ticket of 10.55 is 21.10, a $0.10 one of 3.33 is 66.60,
    // a $0.20 one of 0.03 pays 0.30.
    EXPECT_EQ(two_dollar_payoff(1055, 100), 2110);
    // The payoff is scaled by 200 over the ticket price, both in cents: 333 * 200 / 10 = 6660.
    EXPECT_EQ(two_dollar_payoff(333, 10), 6660);
    // 1001 * 200 / 300 is 667.33, and the fraction is dropped.
    EXPECT_EQ(two_dollar_payoff(1001, 300), 667);
    // A ticket price of zero gives "not known" instead of a division by zero, and a payoff that is
    // already not known stays so.
    EXPECT_EQ(two_dollar_payoff(1000, 0), -1);
    EXPECT_EQ(two_dollar_payoff(-1, 200), -1);
}

TEST(HorseNames, CasePunctuationSpacingAndCountryIgnored) {
    EXPECT_TRUE(same_horse("GALWAY BAY (IRE)", "Galway Bay"));
    EXPECT_TRUE(same_horse("Mister O'Brien", "Mister Obrien"));
    EXPECT_TRUE(same_horse("Sun & Sand", "Sun&sand"));
    EXPECT_TRUE(same_horse("Long Name Of Horse (GB)", "Long Name Of Horse"));
    // A country suffix that was cut short, with no closing bracket, is still recognised and
    // ignored.
    EXPECT_TRUE(same_horse("Galileo Gold (IRE)", "Galileo Gold (IR"));
    // The sign and the word are different names: "&" is not spelled out before comparing.
    EXPECT_FALSE(same_horse("Sun And Sand", "Sun & Sand"));
    // A name with nothing left to compare matches nothing, not even another such name. Otherwise
    // two nameless horses, or two bare country suffixes as in the next check, would be paired.
    EXPECT_FALSE(same_horse("", ""));
    EXPECT_FALSE(same_horse("(IRE)", "(GB)"));
}

TEST(HorseNames, TheChartsNameFormsMatchTheRaceFilesNames) {
    struct Case {
        const char* chart;
        const char* file;
        bool same;
    };
    // The prefixes come off the chart's name only, and only with their hyphen, so "Dhaka" stays
    // whole and a file's "Dh Angkor" is another horse. The cut counts characters, not bytes: the
    // accented letters take two bytes each in the chart and one in the race file, and "Royale"
    // loses its last letter as the 19th character.
    const std::vector<Case> cases = {
        {"dh-Angkor", "Angkor", true},
        {"dq-Stonevicious", "Stonevicious", true},
        {" DH-Angkor ", "Angkor", true},
        {"dh-dq-Angkor", "Angkor", true},
        {"dh-Galway Bay (IRE)", "Galway Bay", true},
        {"Dhaka", "Dhaka", true},
        {"dh-Angkor", "Dh Angkor", false},
        // Cut, as the race file's name was, at 18 characters; an accented letter is one.
        {"Extraordinarily Fast", "Extraordinarily Fa", true},
        {"Extraordinarily Fast", "Extraordinarily", false},
        {"Cr\303\250me Br\303\273l\303\251e Royale", "Cr\212me Br\226l\202e Royal", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(same_horse(chart_horse_name(c.chart), c.file), c.same)
            << c.chart << " / " << c.file;
}

// A payoff of 0 is ambiguous in a chart: the horse earned nothing, or there was no such bet. The
// cases settle it by pool: where no starter was paid, the pool becomes -1 for all of them; where
// someone was, the zeros stay.
TEST(ChartPayoffs, APoolNotOfferedIsNotKnownForEveryStarter) {
    // Each starter: official finish and its win, place and show payoffs in cents.
    using Starter = std::array<int32_t, 4>;
    struct Case {
        const char* what;
        std::vector<Starter> chart;
        std::vector<Starter> kept;
    };
    const std::vector<Case> cases = {
        {"no show betting",
         {{1, 320, 240, 0}, {2, 0, 280, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}},
         {{1, 320, 240, -1}, {2, 0, 280, -1}, {3, 0, 0, -1}, {4, 0, 0, -1}}},
        {"no place or show betting",
         {{1, 300, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}},
         {{1, 300, -1, -1}, {2, 0, -1, -1}, {3, 0, -1, -1}}},
        {"no win betting",
         {{1, 0, 300, 250}, {2, 0, 280, 240}, {3, 0, 0, 220}},
         {{1, -1, 300, 250}, {2, -1, 280, 240}, {3, -1, 0, 220}}},
        {"every pool offered",
         {{1, 500, 300, 250}, {2, 0, 400, 300}, {3, 0, 0, 260}, {4, 0, 0, 0}},
         {{1, 500, 300, 250}, {2, 0, 400, 300}, {3, 0, 0, 260}, {4, 0, 0, 0}}},
        {"a dead heat for third",
         {{1, 500, 300, 250}, {2, 0, 400, 300}, {3, 0, 0, 210}, {3, 0, 0, 220}, {5, 0, 0, 0}},
         {{1, 500, 300, 250}, {2, 0, 400, 300}, {3, 0, 0, 210}, {3, 0, 0, 220}, {5, 0, 0, 0}}},
        // Three finished ahead of the next, however the chart numbers it.
        {"a dead heat for second",
         {{1, 500, 300, 250}, {2, 0, 310, 260}, {2, 0, 290, 240}, {3, 0, 0, 0}},
         {{1, 500, 300, 250}, {2, 0, 310, 260}, {2, 0, 290, 240}, {3, 0, 0, 0}}},
    };
    // Writes cents as the chart does, digit by digit so that a zero after the point is not lost:
    // 2305 gives "23.05". Meant for amounts of zero or more.
    const auto amount = [](int32_t cents) {
        return std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) +
               std::to_string(cents % 10);
    };
    for (const Case& c : cases) {
        std::string entries;
        for (const Starter& s : c.chart)
            entries += "<ENTRY><NAME>H</NAME><OFFICIAL_FIN>" + std::to_string(s[0]) +
                       "</OFFICIAL_FIN><WIN_PAYOFF>" + amount(s[1]) +
                       "</WIN_PAYOFF><PLACE_PAYOFF>" + amount(s[2]) +
                       "</PLACE_PAYOFF><SHOW_PAYOFF>" + amount(s[3]) + "</SHOW_PAYOFF></ENTRY>";
        const ChartRace race = chart_race(entries);
        // The loop below indexes both lists by the same number, so their sizes must agree first.
        ASSERT_EQ(race.entries.size(), c.kept.size()) << c.what;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            const ChartEntry& e = race.entries[i];
            // The extra parentheses keep the preprocessor from splitting the braced list at its
            // commas into several macro arguments.
            EXPECT_EQ((Starter{e.finish, e.payoffs[0], e.payoffs[1], e.payoffs[2]}), c.kept[i])
                << c.what << ", starter " << i + 1;
        }
    }
}

// A card of three running horses at posts 1 to 3, as READ_FILE leaves it.
void three_horse_card() {
    int32_t status = 0;
    // The card is global and keeps what the last test left in it, so it is reset before the three
    // horses are set.
    card::DATA_INITIALIZATION(status);
    RACE_CARD.ENTRY_COUNT = 3;
    const char* names[] = {"Able", "Baker", "Charlie"};
    for (int32_t slot = 1; slot <= 3; ++slot) {
        // Slot and post are the same number on this card, so the tests below may use either one as
        // the index.
        RACE_CARD.POST_POSITION(slot) = slot;
        RACE_CARD.ENTRY_NAME(slot) = names[slot - 1];
        RACE_CARD.set_scratched(slot, false);
    }
}

// Builds a chart entry directly, without going through the chart reader. The payoffs are win,
// place and show in cents; only the win varies here.
ChartEntry starter(int32_t post, const char* name, int32_t finish, int32_t win) {
    ChartEntry e;
    e.post = post;
    e.name = name;
    e.finish = finish;
    e.payoffs = {win, 0, 0};
    return e;
}

TEST(ApplyResults, AHorseFoundByNameAtAnotherPostAndOneNotFoundAtAll) {
    three_horse_card();
    ChartRace race;
    // Able runs from post 1 on the card but post 3 in the chart, so only the name can find it.
    // Bakker has Baker's post but not its name, and the post alone is not enough for a match.
    race.entries = {starter(3, "Able", 1, 500), starter(2, "Bakker", 2, 0)};
    RaceOutcome outcome;
    apply_results(race, outcome);
    EXPECT_EQ(outcome.matched, 1);
    // The result goes to the slot where the name was found, not to the post the chart gives.
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(1), 1);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 1), 500);
    // With a chart horse unmatched, the card's other horses are not taken for non-starters.
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(2), -1);
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(3), -1);
    EXPECT_TRUE(outcome.did_not_start.empty());
    EXPECT_EQ(outcome.problems,
              (std::vector<std::string>{"found by name at post 1: 3 Able",
                                        "not in the race file: 2 Bakker",
                                        "not in the chart, left not known: 2 Baker",
                                        "not in the chart, left not known: 3 Charlie"}));
}

// Baker and Charlie are both absent from the chart's finishers, but the scratch list names
// Charlie. That is evidence enough for a 0, while Baker stays at -1 because Bakker might be the
// same horse misspelled.
TEST(ApplyResults, AHorseTheChartListsAsScratchedDidNotStartEvenWithAHorseNotFound) {
    three_horse_card();
    const ChartRace race = chart_race(
        "<ENTRY><NAME>Able</NAME><POST_POS>1</POST_POS><OFFICIAL_FIN>1</OFFICIAL_FIN></ENTRY>"
        "<ENTRY><NAME>Bakker</NAME><POST_POS>2</POST_POS><OFFICIAL_FIN>2</OFFICIAL_FIN></ENTRY>"
        "<SCRATCH><NAME>CHARLIE</NAME><REASON>Veterinarian</REASON></SCRATCH>");
    RaceOutcome outcome;
    apply_results(race, outcome);
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(2), -1);
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(3), 0);
    // Post and spelling are the card's: the chart gave "CHARLIE" and no post.
    EXPECT_EQ(outcome.did_not_start, std::vector<std::string>{"3 Charlie"});
}

TEST(ApplyResults, AmountsTheRaceFileCannotHoldAreNotKnown) {
    three_horse_card();
    ChartRace race;
    // Able's win is one cent over the largest entry amount, 9,999,999, and Baker's is exactly
    // that, so both sides of the limit are tried. The exotics do the same around 999,999,999.
    race.entries = {starter(1, "Able", 1, 10'000'000),
                    starter(2, "Baker", 2, card::LARGEST_ENTRY_AMOUNT),
                    starter(3, "Charlie", 3, 0)};
    race.exotics = {1'000'000'000, card::LARGEST_RACE_AMOUNT, 0};
    RaceOutcome outcome;
    apply_results(race, outcome);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 1), -1);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(2, 1), 9'999'999);
    EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(1), -1);
    EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(2), 999'999'999);
    // An exotic payoff of 0 is stored as not known, and no problem is reported for it.
    EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(3), -1);
    EXPECT_EQ(outcome.problems,
              (std::vector<std::string>{
                  "win payoff 100000.00 of post 1 too large for the race file, kept as not known",
                  "exacta payoff 10000000.00 too large for the race file, kept as not known"}));
    // The largest amounts kept are the largest the race file holds.
    test::ScratchDirectory scratch;
    RACE_CARD.TODAY_TRACK = "AQU";
    // Saving and loading again shows that the limits fit the file's fields as well as the card in
    // memory.
    ASSERT_TRUE(card::save_race_file("largest"));
    ASSERT_EQ(card::load_race_file("largest"), 0);
    // After loading, the horse is looked up by post again, since its slot may depend on the file.
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(RACE_CARD.FILE_SLOT(2), 1), card::LARGEST_ENTRY_AMOUNT);
    EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(2), card::LARGEST_RACE_AMOUNT);
}

TEST(ApplyResults, ChartAmountsThatAreNoAmountAndPostsNoRaceFileHoldsAreReported) {
    three_horse_card();
    const ChartRace race = chart_race(
        "<ENTRY><NAME>Able</NAME><POST_POS>1</POST_POS><OFFICIAL_FIN>1</OFFICIAL_FIN>"
        "<WIN_PAYOFF>1000000000000.00</WIN_PAYOFF><PLACE_PAYOFF>1e12</PLACE_PAYOFF>"
        "<SHOW_PAYOFF>2.10</SHOW_PAYOFF></ENTRY>"
        "<ENTRY><NAME>Baker</NAME><POST_POS>99</POST_POS><OFFICIAL_FIN>2</OFFICIAL_FIN></ENTRY>"
        "<ENTRY><NAME>Zulu</NAME><POST_POS>3</POST_POS><OFFICIAL_FIN>3</OFFICIAL_FIN>"
        "<SHOW_PAYOFF>\x1b[2J</SHOW_PAYOFF></ENTRY>"
        "<EXOTIC_WAGERS><WAGER><WAGER_TYPE>Exacta</WAGER_TYPE><NUM_TICKETS>2</NUM_TICKETS>"
        "<PAYOFF>-5.00</PAYOFF></WAGER></EXOTIC_WAGERS>");
    RaceOutcome outcome;
    // Amounts the chart reader could not use arrive with the race and are reported first, in chart
    // order, followed by the exacta and then the problems of matching horses.
    apply_results(race, outcome);
    EXPECT_EQ(outcome.matched, 2);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 1), -1);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 2), -1);
    // Each amount is judged by itself: the two unusable ones before it do not cost Able its show
    // payoff.
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 3), 210);
    // Post 99 is on no card, yet Baker is found by name at post 2 and gets its finish there.
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(2), 2);
    // The text is quoted as the chart gave it, except that the control character in Zulu's payoff
    // is shown as "?", so that printing the message cannot disturb a terminal.
    EXPECT_EQ(outcome.problems,
              (std::vector<std::string>{
                  "win payoff \"1000000000000.00\" of post 1 not an amount the race file can "
                  "hold, kept as not known",
                  "place payoff \"1e12\" of post 1 not an amount the race file can hold, kept "
                  "as not known",
                  "show payoff \"?[2J\" of post 3 not an amount the race file can hold, kept as "
                  "not known",
                  "exacta payoff \"-5.00\" not an amount the race file can hold, kept as not "
                  "known",
                  "found by name at post 2: 99 Baker", "not in the race file: 3 Zulu",
                  "not in the chart, left not known: 3 Charlie"}));
}

}  // namespace
}  // namespace dorb::results
