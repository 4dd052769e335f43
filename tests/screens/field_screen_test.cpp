// The field screen: every post of a loaded race on one screen, its keys and what it leaves.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "card/race_card.h"
#include "console/colour.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "util/text.h"

namespace dorb::screens::test {
namespace {

using card::RACE_CARD;

constexpr int32_t ESCAPE = 27;
constexpr int32_t OPEN = 13;
constexpr int32_t PREDICT = 0;

struct Horse {
    const char* name;
    int32_t sex;
    int32_t age;
    int32_t weight;
    std::array<int32_t, 4> record;  // this year's starts, wins, places, shows
    int32_t races;
    int32_t streak;
};

constexpr Horse LUCKY{"Lucky Star", 3, 4, 117, {5, 1, 1, 0}, 3, 1};
constexpr Horse DEBUT{"Debut Dancer", 5, 3, 112, {0, 0, 0, 0}, 0, card::MISSING};

// The posts the screen reported changed, in order.
std::string changes;
void note_change(int32_t post) {
    changes += std::to_string(post) + (RACE_CARD.is_scratched(post) ? "s " : "r ");
}

class FieldScreenTest : public ScreenTest {
  protected:
    // A loaded race: post p in slot p, every post scratched and empty until it is given.
    void race(int32_t posts) {
        RACE_CARD.ENTRY_COUNT = posts;
        RACE_CARD.PROGRAM_ENTRIES = posts;
    }
    void horse(int32_t post, const Horse& h) {
        RACE_CARD.POST_POSITION(post) = post;
        RACE_CARD.set_scratched(post, false);
        RACE_CARD.ENTRY_NAME(post) = h.name;
        RACE_CARD.ENTRY_SEX(post) = h.sex;
        RACE_CARD.ENTRY_AGE(post) = h.age;
        RACE_CARD.TODAY_WEIGHT(post) = h.weight;
        RACE_CARD.RECORD_STARTS(post, 1) = h.record[0];
        RACE_CARD.RECORD_WINS(post, 1) = h.record[1];
        RACE_CARD.RECORD_PLACES(post, 1) = h.record[2];
        RACE_CARD.RECORD_SHOWS(post, 1) = h.record[3];
        RACE_CARD.PACELINE_COUNT(post) = h.races;
        RACE_CARD.FAVORITE_STREAK(post) = h.streak;
    }
    // The six-post race: a horse, an empty post, a first-time starter, a horse scratched with its
    // data kept, two more horses.
    void six_posts() {
        race(6);
        horse(1, LUCKY);
        horse(3, DEBUT);
        horse(4, LUCKY);
        RACE_CARD.set_scratched(4, true);
        horse(5, LUCKY);
        horse(6, DEBUT);
    }
    int32_t field(int32_t& entry) {
        fields::EditExit key{-1};
        changes.clear();
        field_screen(key, help, entry, note_change);
        return dorb::test::number(key);
    }
    std::string inside(std::string text) const {
        text.resize(77, ' ');
        return "│" + text + "│";
    }
};

TEST_F(FieldScreenTest, LayoutOfASixPostRace) {
    six_posts();
    // A name from a damaged file never reaches the terminal as a command.
    RACE_CARD.ENTRY_NAME(5) = "Bad\x1b[2JName";
    RACE_CARD.MORNING_LINE(1) = 250;
    RACE_CARD.MORNING_LINE(3) = 99999;
    screen().hold_at_end_of_script();
    int32_t entry = 1;
    EXPECT_EQ(field(entry), ESCAPE);
    EXPECT_EQ(screen().text(1, 7, 20), "│  5  Bad [2JName   ");
    EXPECT_EQ(screen().row(2),
              "┌ PP  Horse ───────────── Sex Age  Wgt This Year S-W-P-S  Races  Fav ── M/L ──┐");
    // The morning line last, to one dollar.
    const std::string lucky =
        "  1  Lucky Star           G    4  117     5- 1- 1- 0       3      1    2.50";
    EXPECT_EQ(screen().row(3), inside(lucky));
    EXPECT_EQ(screen().row(4), inside("  2  <scratch>"));
    // The first-time starter: no past races, and no favourite streak ever keyed.
    EXPECT_EQ(
        screen().row(5),
        inside("  3  Debut Dancer         F    3  112     0- 0- 0- 0       0         999.99"));
    // Scratched with its data kept: only the mark shows.
    EXPECT_EQ(screen().row(6), inside("  4  <scratch>"));
    for (int32_t row = 9; row <= 22; ++row) EXPECT_EQ(screen().row(row), inside("")) << row;
    EXPECT_EQ(screen().row(23),
              "└─ Up/Down/Home/End Move  Enter Open  S Scratch  P Predict  ? "
              "Help  Esc Back ─┘");
    // Nothing here is confirmed with OK or Cancel; the status row names no jockey or trainer for
    // a horse that has none.
    EXPECT_EQ(screen().row(24), "");
    // The highlight is the input colours across the line; the others stand in the default ones.
    EXPECT_EQ(screen().cell(2, 3).background, console::colour::WHITE);
    EXPECT_EQ(screen().cell(78, 3).foreground, console::colour::BLACK);
    EXPECT_EQ(screen().cell(2, 4).background, console::colour::BLUE);
    EXPECT_EQ(screen().cell(1, 3).foreground, console::colour::YELLOW);
    EXPECT_EQ(screen().cursor(), (Position{3, 3}));
}

TEST_F(FieldScreenTest, TwentyPostsFillTheBox) {
    race(20);
    for (int32_t post = 1; post <= 20; ++post) horse(post, LUCKY);
    RACE_CARD.ENTRY_NAME(20) = "Last Of Twenty";
    screen().hold_at_end_of_script();
    keys({Key::End});
    int32_t entry = 1;
    EXPECT_EQ(field(entry), ESCAPE);
    EXPECT_EQ(entry, 20);
    EXPECT_EQ(screen().text(1, 22, 25), "│ 20  Last Of Twenty     ");
    EXPECT_EQ(screen().cell(2, 22).background, console::colour::WHITE);
    EXPECT_EQ(screen().text(1, 23, 2), "└─");
}

// The highlighted horse's jockey and trainer on the status row, empty for a horse without them and
// for a scratched one.
TEST_F(FieldScreenTest, TheMorningLineJockeyAndTrainerShow) {
    const auto detail = [](const std::string& jockey, const std::string& trainer) {
        std::string row = "  Jockey  " + jockey;
        row.resize(36, ' ');
        return row + "Trainer " + trainer;
    };
    const struct {
        std::initializer_list<Stroke> strokes;
        std::string status;
    } cases[] = {
        {{}, detail("Velazquez, John R", "Baffert, Bob")},
        {{Key::Down}, ""},
        {{Key::End, Key::Up}, detail("", "Pletcher, Todd A")},
        {{"s"}, ""},
        {{"s", "s"}, detail("Velazquez, John R", "Baffert, Bob")},
        // The message of a refused scratch goes with the next key, and the names come back.
        {{Key::Down, "s", Key::Up}, detail("Velazquez, John R", "Baffert, Bob")},
    };
    for (const auto& c : cases) {
        fresh();
        six_posts();
        RACE_CARD.JOCKEY(1) = "Velazquez, John R";
        RACE_CARD.TRAINER(1) = "Baffert, Bob";
        RACE_CARD.TRAINER(5) = "Pletcher, Todd A";
        screen().hold_at_end_of_script();
        keys(c.strokes);
        int32_t entry = 1;
        EXPECT_EQ(field(entry), ESCAPE);
        EXPECT_EQ(screen().row(24), c.status) << c.strokes.size();
    }
}

TEST_F(FieldScreenTest, KeysMoveTheHighlightAndLeave) {
    struct Case {
        std::initializer_list<Stroke> strokes;
        int32_t start;
        int32_t key;
        int32_t entry;
    };
    const Case cases[] = {
        {{Key::Down, Key::Down, Key::Enter}, 1, OPEN, 3},
        {{Key::End, Key::Up, Key::Enter}, 1, OPEN, 5},
        {{Key::Home, Key::Up, "p"}, 4, PREDICT, 1},
        {{Key::Down, "P"}, 6, PREDICT, 6},
        {{Key::Escape}, 3, ESCAPE, 3},
        // A post outside the race starts on the first one.
        {{"x", Key::Left, Key::Enter}, 0, OPEN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        fresh();
        six_posts();
        keys(c.strokes);
        int32_t entry = c.start;
        EXPECT_EQ(field(entry), c.key);
        EXPECT_EQ(entry, c.entry);
        expect_script_used();
    }
}

TEST_F(FieldScreenTest, SScratchesAndTakesItsOwnScratchBack) {
    six_posts();
    screen().hold_at_end_of_script();
    keys({"s"});
    int32_t entry = 1;
    field(entry);
    EXPECT_TRUE(RACE_CARD.is_scratched(1));
    EXPECT_TRUE(util::same_text(RACE_CARD.ENTRY_NAME(1), "Lucky Star"));
    EXPECT_EQ(RACE_CARD.TODAY_WEIGHT(1), 117);
    EXPECT_EQ(screen().row(3), inside("  1  <scratch>"));
    EXPECT_EQ(changes, "1s ");

    fresh();
    six_posts();
    RACE_CARD.set_scratched(1, true);
    screen().hold_at_end_of_script();
    keys({"S"});
    field(entry);
    EXPECT_FALSE(RACE_CARD.is_scratched(1));
    EXPECT_EQ(RACE_CARD.PACELINE_COUNT(1), 3);
    EXPECT_EQ(screen().text(1, 3, 18), "│  1  Lucky Star  ");
    EXPECT_EQ(changes, "1r ");

    // A post that was never keyed has nothing to come back to.
    fresh();
    six_posts();
    screen().hold_at_end_of_script();
    keys({Key::Down, "s"});
    field(entry);
    EXPECT_TRUE(RACE_CARD.is_scratched(2));
    EXPECT_TRUE(RACE_CARD.ENTRY_NAME(2).blank());
    EXPECT_NE(screen().row(24).find("<Illegal Entry>"), std::string::npos);
    EXPECT_EQ(changes, "");

    // The next key takes the message away and leaves the row empty.
    fresh();
    six_posts();
    screen().hold_at_end_of_script();
    keys({Key::Down, "s", Key::Down});
    field(entry);
    EXPECT_EQ(screen().row(24), "");
}

TEST_F(FieldScreenTest, HelpRedrawsAndLeavingPutsTheRulesBack) {
    six_posts();
    keys({"?", Key::Enter, Key::F1, Key::Enter, Key::Down, Key::Escape});
    int32_t entry = 1;
    EXPECT_EQ(field(entry), ESCAPE);
    expect_script_used();
    EXPECT_EQ(entry, 2);
    EXPECT_TRUE(shown(" FIELD "));
    for (int32_t row : {2, 23}) {
        EXPECT_EQ(screen().text(1, row, 1), "─") << row;
        EXPECT_EQ(screen().text(79, row, 1), "─") << row;
    }
    for (int32_t row = 3; row <= 22; ++row) EXPECT_EQ(screen().row(row), "") << row;
    EXPECT_LT(card::SCREEN_LAYOUT.WORK_BOTTOM_ROW, card::SCREEN_LAYOUT.WORK_TOP_ROW);
    // The screens that follow confirm with OK and Cancel again.
    EXPECT_NE(screen().row(24).find("OK ["), std::string::npos);
}

}  // namespace
}  // namespace dorb::screens::test
