// The money editor: dollars and cents typed with a point, held as whole cents.

#include <gtest/gtest.h>

#include "field_test_support.h"

namespace dorb::fields::testing {
namespace {

// One run of the money editor. Amounts are in cents, and -1 means not known, which is kept apart
// from 0, an amount of nothing.
struct MoneyCase {
    const char* what;
    int32_t initial;
    const char* script;
    // Enter gives 0 when the field holds an amount, even an untouched one, and 13 when it is
    // empty.
    int32_t exit;
    int32_t stored;
    const char* shown;
    bool refused;
};

class MoneyFieldTest : public FieldTest, public ::testing::WithParamInterface<MoneyCase> {};

// Up to 999.99, width 7.
TEST_P(MoneyFieldTest, HoldsCentsWithinTheRange) {
    const MoneyCase& c = GetParam();
    int32_t cents = c.initial;
    keys(c.script);
    // The limit is given in cents too: 99999 is $999.99, so the typed 1000 is refused.
    enter_money(key, cents, 99999, 7, 20, 5);
    EXPECT_EQ(test::number(key), c.exit);
    EXPECT_EQ(cents, c.stored);
    EXPECT_EQ(screen.text(20, 5, 7), c.shown);
    EXPECT_EQ(screen.output().find("<Illegal Entry>") != std::string_view::npos, c.refused);
    expect_all_keys_read();
}

// A single decimal means tenths: ".5" is 50 cents and "3.1" is 310. After a refusal the next digit
// starts afresh, so "1.234", Enter, "3" stores 300. Escape brings the stored amount back to the
// screen as well, here "   5.00" after "1.2.3".
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyFieldTest,
    ::testing::Values(
        MoneyCase{"dollars and cents", -1, "12.40<Enter>", 0, 1240, "  12.40", false},
        MoneyCase{"whole dollars", -1, "7<Enter>", 0, 700, "   7.00", false},
        MoneyCase{"cents only", -1, ".5<Enter>", 0, 50, "   0.50", false},
        MoneyCase{"nothing paid", -1, "0<Enter>", 0, 0, "   0.00", false},
        MoneyCase{"letters are not typed", -1, "a4<Enter>", 0, 400, "   4.00", false},
        MoneyCase{"three decimals refused", -1, "1.234<Enter>3<Enter>", 0, 300, "   3.00", true},
        MoneyCase{"two points refused", 500, "1.2.3<Enter><Esc>", 27, 500, "   5.00", true},
        MoneyCase{"above the largest refused", -1, "1000<Enter>9<Enter>", 0, 900, "   9.00", true},
        MoneyCase{"kept on enter", 250, "<Enter>", 0, 250, "   2.50", false},
        MoneyCase{"escape keeps the amount", 250, "9<Esc>", 27, 250, "   2.50", false},
        MoneyCase{"alt-c clears then returns", 250, "<AltC><AltC>", 1046, -1, "       ", false},
        MoneyCase{"empty enter is not known", -1, "<Enter>", 13, -1, "       ", false},
        MoneyCase{"tab stores and moves on", -1, "3.1<Tab>", 9, 310, "   3.10", false}));

}  // namespace
}  // namespace dorb::fields::testing
