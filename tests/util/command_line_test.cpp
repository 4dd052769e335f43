/*
 * Checks that GET_ENVIRONMENT_VARIABLE upper-cases the name in place, then fills the value with
 * blanks or cuts it to the width of the receiving text.
 */
#include "util/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/text_line.h"
#include "util/text_utils.h"

namespace dorb::util {
namespace {

TEST(Environment, ReadsTheUpperCasedNameBlankPadded) {
    ASSERT_EQ(setenv("DORB_TEST_DIR", "/tmp/somewhere", 1), 0);
    Text<16> name = "dorb_test_dir";
    Text<20> value = "junk";
    GET_ENVIRONMENT_VARIABLE(value, name);
    EXPECT_EQ(name.view(), "DORB_TEST_DIR   ");
    EXPECT_EQ(value.view(), "/tmp/somewhere      ");

    Text<4> cut;
    GET_ENVIRONMENT_VARIABLE(cut, name);
    EXPECT_EQ(cut.view(), "/tmp");

    // The value still holds the old path here, so a blank result proves that it was overwritten.
    unsetenv("DORB_TEST_DIR");
    GET_ENVIRONMENT_VARIABLE(value, name);
    EXPECT_TRUE(value.blank());
    Text<8> blank_name;
    GET_ENVIRONMENT_VARIABLE(value, blank_name);
    EXPECT_TRUE(value.blank());
}

}  // namespace
}  // namespace dorb::util
