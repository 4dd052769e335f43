/*
 * Turns an OddsModel into lines of text and back, with the KEYS table driving both directions: the
 * writer walks it to print and the parser walks it to check. Loading goes from finding the path,
 * through reading the bytes into a fixed buffer, to parse_model, which works on text alone and
 * opens nothing. A value's place in KEYS is also its place in the values arrays, so the table, the
 * indices in parse_model and the list in write_model_file must change together. A failed load
 * comes back as a status, a line number and a fixed message.
 */
#include "odds/model_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "util/data_files.h"
#include "util/file_units.h"

namespace dorb::odds {

namespace {

constexpr std::string_view FORMAT_LINE = "DORB odds 1";
// Below the int32_t maximum of 2147483647, so the casts of race counts in parse_model cannot
// overflow.
constexpr int64_t MAX_RACES = 1'000'000'000;
// Far beyond any fitted weight; a larger one is not from a fit.
constexpr double MAX_WEIGHT = 1e6;

enum class Value { races, weight, log_likelihood };
// The name held in the table itself, so that the table is constant data without relocations.
struct Key {
    // The longest name, morning_line_log_likelihood, takes 27 characters and its terminator; a
    // name of more than 31 would not compile.
    char text[32];
    Value value;
    // The view ends at the first zero character, so the padding of text is not part of the name.
    constexpr std::string_view name() const { return text; }
};
constexpr std::array<Key, 7> KEYS{{
    {"races", Value::races},
    {"b", Value::weight},
    {"log_likelihood", Value::log_likelihood},
    {"morning_line_races", Value::races},
    {"morning_line_a", Value::weight},
    {"morning_line_b", Value::weight},
    {"morning_line_log_likelihood", Value::log_likelihood},
}};

ModelFileResult malformed(int32_t line, const char* problem) {
    return {ModelFileStatus::malformed, line, problem};
}

// The next line of text from at, its line end (and a carriage return before it) left off.
std::string_view next_line(std::string_view text, std::size_t& at) {
    // Text without a last newline is taken too: the rest is the line, and at moves to the end of
    // the text, which parse_model tests for.
    const std::size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The whole of text as a number of the kind; nullptr when it is one, else what is wrong.
const char* read_value(std::string_view text, Value kind, double& number) {
    const char* end = text.data() + text.size();
    if (kind == Value::races) {
        int64_t races = -1;
        const auto [at, error] = std::from_chars(text.data(), end, races);
        // from_chars stops at the first character that does not fit, so at must have reached end:
        // "12x" reads as 12 but is refused.
        if (error != std::errc() || at != end || races < 0 || races > MAX_RACES)
            return "the number of races is not a whole number from 0 to 1000000000";
        number = static_cast<double>(races);
        return nullptr;
    }
    const auto [at, error] = std::from_chars(text.data(), end, number);
    // from_chars also takes "inf" and "nan", and a NaN would slip past both comparisons below,
    // hence the test for a finite number.
    if (error != std::errc() || at != end || !std::isfinite(number)) return "not a number";
    if (kind == Value::weight && std::fabs(number) > MAX_WEIGHT)
        return "a weight far beyond any fit";
    // The log of a probability is at most 0; 0 itself must pass, as it stands for a fit over no
    // races.
    if (kind == Value::log_likelihood && number > 0.0) return "a log-likelihood above 0";
    return nullptr;
}

}  // namespace

ModelFileResult parse_model(std::string_view text, OddsModel& model) {
    if (text.size() > MODEL_FILE_LIMIT) return malformed(0, "longer than a DORB.odds file can be");
    std::size_t at = 0;
    if (next_line(text, at) != FORMAT_LINE)
        return malformed(1, "not a DORB.odds file of version 1");
    std::array<double, KEYS.size()> values{};
    for (std::size_t k = 0; k < KEYS.size(); ++k) {
        const int32_t line_number = static_cast<int32_t>(k) + 2;
        if (at == text.size()) return malformed(line_number, "the file ends too soon");
        const std::string_view line = next_line(text, at);
        const std::string_view name = KEYS[k].name();
        // The length is tested first, which keeps line[name.size()] in range and demands at least
        // one character of value: "b 2" passes with 3 characters, "b " fails with 2. The space
        // keeps a longer key from passing for a shorter one it begins with.
        if (line.size() <= name.size() + 1 || line.substr(0, name.size()) != name ||
            line[name.size()] != ' ')
            return malformed(line_number, "not the key this line should have");
        if (const char* problem =
                read_value(line.substr(name.size() + 1), KEYS[k].value, values[k]))
            return malformed(line_number, problem);
    }
    if (at != text.size())
        return malformed(static_cast<int32_t>(KEYS.size()) + 2, "more lines than the format has");

    // Filled apart from model, so that a check failing below leaves the caller's model as it was.
    // The file has no key for the score's own a, which is 0 by definition.
    OddsModel read;
    read.score_only = {0.0, values[1], static_cast<int32_t>(values[0]), values[2]};
    read.with_morning_line = {values[4], values[5], static_cast<int32_t>(values[3]), values[6]};
    if (read.score_only.races == 0) return malformed(2, "a fit over no races");
    if (read.with_morning_line.races > read.score_only.races)
        return malformed(5, "more races with a morning line than races");
    if (read.with_morning_line.races == 0 &&
        (read.with_morning_line.a != 0.0 || read.with_morning_line.b != 0.0 ||
         read.with_morning_line.log_likelihood != 0.0))
        return malformed(5, "morning-line values for a fit over no races");
    model = read;
    return {};
}

ModelFileResult read_model_file(util::TextView path, OddsModel& model) {
    if (!util::file_exists(path)) return {ModelFileStatus::not_found, 0, "not found"};
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    if (util::open_file(unit, path, util::FileMode::read_existing) != util::IoStatus::ok)
        return {ModelFileStatus::cannot_read, 0, "cannot be opened"};
    // One byte more than the bound tells a file that is too long.
    std::array<char, MODEL_FILE_LIMIT + 1> buffer;
    std::size_t size = 0;
    // The unit is closed before status is looked at, so a failed read does not leave it open. A
    // file over the limit fills all 1025 bytes, and parse_model refuses it by its size.
    const util::IoStatus status = util::read_rest(unit, buffer, size);
    util::close_file(unit);
    if (status == util::IoStatus::error) return {ModelFileStatus::cannot_read, 0, "cannot be read"};
    return parse_model(std::string_view(buffer.data(), size), model);
}

ModelFileResult load_model(OddsModel& model, util::TextRef path) {
    if (!util::find_data_file(MODEL_FILE_NAME, path))
        return {ModelFileStatus::not_found, 0, "not found"};
    return read_model_file(path, model);
}

bool write_model_file(util::TextView path, const OddsModel& model) {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    if (util::open_file(unit, path, util::FileMode::write_replace) != util::IoStatus::ok)
        return false;
    const FittedLine& score = model.score_only;
    const FittedLine& both = model.with_morning_line;
    // In the order of KEYS. The race counts pass through double, which holds every int32_t
    // exactly.
    const std::array<double, KEYS.size()> values{static_cast<double>(score.races),
                                                 score.b,
                                                 score.log_likelihood,
                                                 static_cast<double>(both.races),
                                                 both.a,
                                                 both.b,
                                                 both.log_likelihood};
    bool written = util::write_record(unit, FORMAT_LINE) == util::IoStatus::ok;
    for (std::size_t k = 0; k < KEYS.size() && written; ++k) {
        char line[80];
        const std::string_view name = KEYS[k].name();
        // Seventeen significant digits are enough for a double to read back as the same value. The
        // longest line is 27 characters of name, a space and up to 24 of number, 52 in all.
        const int length =
            KEYS[k].value == Value::races
                ? std::snprintf(line, sizeof line, "%.*s %d", static_cast<int>(name.size()),
                                name.data(), static_cast<int>(values[k]))
                : std::snprintf(line, sizeof line, "%.*s %.17g", static_cast<int>(name.size()),
                                name.data(), values[k]);
        // snprintf returns the length the whole line needs, so 80 or more means it was cut, and a
        // cut line is not written.
        written =
            length > 0 && static_cast<std::size_t>(length) < sizeof line &&
            util::write_record(unit, util::TextView(line, static_cast<std::size_t>(length))) ==
                util::IoStatus::ok;
    }
    // close_file stands to the left of && so that the unit is closed whether or not the records
    // were written; a failed close counts as a failed write.
    return util::close_file(unit, !written) == util::IoStatus::ok && written;
}

}  // namespace dorb::odds
