#include "predict/log_section.h"

#include <array>

#include "console/code_page.h"
#include "util/text_utils.h"

namespace dorb::predict {

namespace {

// Horizontal line character of code page 437.
constexpr char RULE_CHARACTER = '\xC4';
constexpr std::size_t RULE_LENGTH = 78;
constexpr std::size_t HEADING_LOGGED = 74;
constexpr std::size_t RECORD_LENGTH = 1 + LINE_LENGTH;

class SectionWriter {
  public:
    explicit SectionWriter(int32_t unit) : unit_(unit) {}

    // A text goes out with its control characters as blanks.
    void record(util::TextView text) {
        std::array<char, console::UTF8_MAX_PER_CHARACTER * RECORD_LENGTH> utf8;
        raw(console::cp437_to_utf8(text, utf8));
    }
    // The form feed that ends a section.
    void page_end() { raw("\f"); }
    // The text up to its last non-blank character.
    void trimmed(util::TextView text) { record(text.sub(1, util::STRLEN(text))); }
    // A blank, then the text up to its last non-blank character.
    void indented(util::TextView text) {
        util::Text<RECORD_LENGTH> line;
        line.sub(2, RECORD_LENGTH).assign(text);
        trimmed(line);
    }
    void empty(int32_t count) {
        for (int32_t i = 0; i < count; ++i) record({});
    }
    util::IoStatus status() const { return failed_ ? util::IoStatus::error : util::IoStatus::ok; }

  private:
    void raw(util::TextView bytes) {
        if (util::write_record(unit_, bytes) != util::IoStatus::ok) failed_ = true;
    }

    int32_t unit_;
    bool failed_ = false;
};

}  // namespace

util::IoStatus write_log_section(int32_t unit, const Prediction& prediction) {
    SectionWriter log(unit);
    log.trimmed(prediction.title);
    util::Text<1 + RULE_LENGTH> rule;
    rule.sub(2, 1 + RULE_LENGTH).fill(RULE_CHARACTER);
    log.record(rule);
    log.empty(2);
    log.indented(prediction.identification);
    log.empty(2);
    log.record(prediction.heading.sub(1, HEADING_LOGGED));
    log.empty(1);
    for (int32_t i = 0; i < prediction.listing_count; ++i) log.trimmed(prediction.listing[i]);

    log.empty(2);
    Line header;
    past_race_header(header);
    log.trimmed(header);
    for (int32_t i = 0; i < prediction.past_race_count; ++i) log.trimmed(prediction.past_races[i]);
    log.page_end();
    // The log stays open for the run: each section reaches the file as soon as it is complete.
    const bool flushed = util::flush_file(unit) == util::IoStatus::ok;
    return flushed ? log.status() : util::IoStatus::error;
}

}  // namespace dorb::predict
