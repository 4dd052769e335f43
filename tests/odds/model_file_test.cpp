// DORB.odds written and read back, and the files the reader refuses.

#include "odds/model_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_directory.h"

namespace dorb::odds {
namespace {

// Checks the text form of a fitted model: eight lines in a fixed order, which model_text builds
// from the parts the cases vary. parse_model is tried on text in memory; write_model_file,
// read_model_file and load_model work on real files while a ScratchDirectory is alive. A result
// carries a status, a problem text and a line counted from 1, or 0 when the file is refused as a
// whole. A refused text must leave the caller's model as it was.
std::string model_text(const std::string& races, const std::string& b,
                       const std::string& morning_line_races, const std::string& a,
                       const std::string& tail = "") {
    return "DORB odds 1\nraces " + races + "\nb " + b + "\nlog_likelihood -2401.5\n" +
           "morning_line_races " + morning_line_races + "\nmorning_line_a " + a +
           "\nmorning_line_b 0.01\nmorning_line_log_likelihood -2300.25\n" + tail;
}

TEST(ModelFile, WrittenAndReadBackExactly) {
    test::ScratchDirectory directory;
    // Each line's fields run a, b, races, log-likelihood. A value such as 0.1 / 3 has no short
    // decimal form, so the exact comparisons below fail if the writer drops digits a double needs.
    const OddsModel model{{0, 0.1 / 3, 1234, -2401.7777777777777},
                          {0.9123456789012345, 1e-7, 1200, -2290.1}};
    ASSERT_TRUE(write_model_file(MODEL_FILE_NAME, model));
    const std::string text = test::read_text("DORB.odds");
    EXPECT_EQ(text.substr(0, text.find("\nb ")), "DORB odds 1\nraces 1234");
    OddsModel read;
    const ModelFileResult result = read_model_file(MODEL_FILE_NAME, read);
    ASSERT_EQ(result.status, ModelFileStatus::read) << result.line << ": " << result.problem;
    EXPECT_EQ(read.score_only.b, model.score_only.b);
    EXPECT_EQ(read.score_only.races, 1234);
    EXPECT_EQ(read.score_only.log_likelihood, model.score_only.log_likelihood);
    EXPECT_EQ(read.with_morning_line.a, model.with_morning_line.a);
    EXPECT_EQ(read.with_morning_line.b, model.with_morning_line.b);
    EXPECT_EQ(read.with_morning_line.races, 1200);
    EXPECT_EQ(read.with_morning_line.log_likelihood, model.with_morning_line.log_likelihood);

    // Found in the working directory; a fit without the morning line reads back without it.
    ASSERT_TRUE(write_model_file(MODEL_FILE_NAME, OddsModel{{0, 0.02, 10, -20}, {}}));
    util::Text<64> path;
    ASSERT_EQ(load_model(read, path).status, ModelFileStatus::read);
    EXPECT_EQ(std::string(path.view().substr(0, 9)), "DORB.odds");
    // The same object held 1200 morning-line races from the first file, so 0 here shows that
    // loading replaces the old fit.
    EXPECT_EQ(read.with_morning_line.races, 0);
    EXPECT_EQ(read.score_only.b, 0.02);
}

TEST(ModelFile, TextWithCarriageReturnsReads) {
    OddsModel model;
    std::string text = model_text("10", "0.02", "5", "0.9");
    // The insertion pushes the newline to at + 1, so the search resumes at at + 2; from at + 1 it
    // would find the same newline without end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    EXPECT_EQ(parse_model(text, model).status, ModelFileStatus::read);
    EXPECT_EQ(model.with_morning_line.a, 0.9);
}

TEST(ModelFile, MalformedFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* what;
        std::string text;
        int32_t line;
    };
    const Case cases[] = {
        {"empty", "", 1},
        {"another format", "DORB track 1\n", 1},
        {"a later version", "DORB odds 2\n", 1},
        {"cut short", model_text("10", "0.02", "5", "0.9").substr(0, 40), 4},
        {"keys out of order", "DORB odds 1\nb 0.02\nraces 10\n", 2},
        {"no value", "DORB odds 1\nraces\n", 2},
        {"two blanks", model_text("10", " 0.02", "5", "0.9"), 3},
        {"no races", model_text("0", "0.02", "0", "0"), 2},
        {"negative races", model_text("-1", "0.02", "5", "0.9"), 2},
        {"races not whole", model_text("1.5", "0.02", "5", "0.9"), 2},
        {"races too many", model_text("99999999999", "0.02", "5", "0.9"), 2},
        {"junk after a number", model_text("10", "0.02x", "5", "0.9"), 3},
        {"not a number", model_text("10", "nan", "5", "0.9"), 3},
        {"infinite", model_text("10", "inf", "5", "0.9"), 3},
        {"out of range", model_text("10", "1e400", "5", "0.9"), 3},
        {"a weight beyond any fit", model_text("10", "2e6", "5", "0.9"), 3},
        {"more morning-line races than races", model_text("10", "0.02", "11", "0.9"), 5},
        {"morning-line values without its races", model_text("10", "0.02", "0", "0.9"), 5},
        {"a line too many", model_text("10", "0.02", "5", "0.9", "extra 1\n"), 9},
        {"a blank line too many", model_text("10", "0.02", "5", "0.9", "\n"), 9},
        {"a byte 0 in a key", model_text("10", "0.02", "5", "0.9").replace(13, 1, 1, '\0'), 2},
        {"longer than any such file", std::string(MODEL_FILE_LIMIT + 1, 'x'), 0},
    };
    for (const Case& c : cases) {
        OddsModel model{{0, 7, 7, -7}, {}};
        const ModelFileResult result = parse_model(c.text, model);
        EXPECT_EQ(result.status, ModelFileStatus::malformed) << c.what;
        EXPECT_EQ(result.line, c.line) << c.what << ": " << result.problem;
        EXPECT_NE(std::string(result.problem), "") << c.what;
        EXPECT_EQ(model.score_only.b, 7) << c.what << ": the model was changed";
    }
    // A log-likelihood above 0 is no likelihood.
    OddsModel model;
    std::string positive = model_text("10", "0.02", "5", "0.9");
    positive.replace(positive.find("-2401.5"), 7, "2401.5");
    EXPECT_EQ(parse_model(positive, model).line, 4);
}

TEST(ModelFile, MissingAndUnwritableFiles) {
    test::ScratchDirectory directory;
    OddsModel model;
    EXPECT_EQ(read_model_file("DORB.odds", model).status, ModelFileStatus::not_found);
    util::Text<64> path;
    EXPECT_EQ(load_model(model, path).status, ModelFileStatus::not_found);
    EXPECT_FALSE(write_model_file("no/such/folder/DORB.odds", OddsModel{{0, 0.02, 10, -20}, {}}));
    // A file over the bound is refused as a whole.
    test::write_text("DORB.odds",
                     model_text("10", "0.02", "5", "0.9") + std::string(MODEL_FILE_LIMIT, '\n'));
    EXPECT_EQ(read_model_file("DORB.odds", model).line, 0);
}

}  // namespace
}  // namespace dorb::odds
