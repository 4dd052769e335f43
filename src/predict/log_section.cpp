#include "predict/log_section.h"

#include <array>
#include <cstring>
#include <span>

#include "util/code_page.h"
#include "util/text_utils.h"

namespace dorb::predict {

namespace {

// Horizontal line character of code page 437.
constexpr char RULE_CHARACTER = '\xC4';
constexpr std::size_t RULE_LENGTH = 78;
constexpr std::size_t HEADING_LOGGED = 74;

// The text up to its last non-blank character.
util::TextView trimmed(util::TextView text) {
    return text.sub(1, static_cast<std::size_t>(util::STRLEN(text)));
}

// The rule under the title, in UTF-8: a blank, the rule, the line end; the same for every
// section, made at compile time.
struct RuleRecord {
    std::array<char, 1 + util::UTF8_MAX_PER_CHARACTER * RULE_LENGTH + 1> bytes{};
    std::size_t size = 0;
};
constexpr RuleRecord RULE_RECORD = [] {
    RuleRecord rule;
    rule.bytes[rule.size++] = util::BLANK;
    const util::Utf8Form form = util::utf8_form(static_cast<unsigned char>(RULE_CHARACTER));
    for (std::size_t i = 0; i < RULE_LENGTH; ++i)
        for (std::size_t b = 0; b < form.length; ++b) rule.bytes[rule.size++] = form.bytes[b];
    rule.bytes[rule.size++] = '\n';
    return rule;
}();

// The past-race table's header up to its last non-blank character, plain ASCII.
constexpr util::TextView PAST_RACE_HEADER_LOGGED = [] {
    std::size_t n = Line::size();
    while (n > 0 && PAST_RACE_HEADER[n - 1] == util::BLANK) --n;
    return PAST_RACE_HEADER.sub(1, n);
}();

// The columns before the past-race table's race columns on all but an entry's first line.
constexpr std::array<char, PAST_RACE_COLUMNS_FIRST - 1> BLANK_COLUMNS = [] {
    std::array<char, PAST_RACE_COLUMNS_FIRST - 1> blanks{};
    blanks.fill(util::BLANK);
    return blanks;
}();

// Makes the records in the unit's buffer itself, taking the free room there once for as many
// records as fit in it.
class SectionWriter {
  public:
    explicit SectionWriter(int32_t unit) : unit_(unit) {}

    // A text goes out with its control characters as blanks; indent puts a blank before it.
    void record(util::TextView text, bool indent = false) { record(text, {}, indent); }
    // The same for a text followed by one of printable ASCII, which goes out as it is.
    void record(util::TextView text, util::TextView ascii, bool indent = false) {
        const std::size_t most = util::UTF8_MAX_PER_CHARACTER * text.size();
        if (!room_for(most + ascii.size() + 2)) return;
        char* out = room_.data() + used_;
        if (indent) *out++ = util::BLANK;
        if (text.size() > 0) out += util::cp437_to_utf8(text, {out, most}).size();
        if (ascii.size() > 0) std::memcpy(out, ascii.data(), ascii.size());
        out += ascii.size();
        *out++ = '\n';
        used_ = static_cast<std::size_t>(out - room_.data());
    }
    // A line whose columns after name_last are printable ASCII: only those up to it are
    // translated.
    void after_name(util::TextView line, std::size_t name_last) {
        if (line.size() <= name_last) {
            record(line);
            return;
        }
        record(line.sub(1, name_last), line.sub(name_last + 1, line.size()));
    }
    // A line of the past-race table: only an entry's first line has a name to translate.
    void past_race(util::TextView line) {
        constexpr std::size_t ENTRY_COLUMNS = PAST_RACE_COLUMNS_FIRST - 1;
        if (line.size() > ENTRY_COLUMNS &&
            std::memcmp(line.data(), BLANK_COLUMNS.data(), ENTRY_COLUMNS) == 0) {
            record({}, line);
            return;
        }
        after_name(line, ENTRY_COLUMNS);
    }
    // Bytes that are a whole record, line end included, as they are.
    void raw(util::TextView bytes) {
        if (!room_for(bytes.size())) return;
        std::memcpy(room_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    // A blank, then the text up to its last non-blank character; nothing for a blank text.
    void indented(util::TextView text) {
        const util::TextView kept = trimmed(text);
        record(kept, kept.size() > 0);
    }
    void empty(int32_t count) {
        for (int32_t i = 0; i < count; ++i) record({});
    }
    // What is made goes into the file; error when any record could not be written.
    util::IoStatus finish() {
        if (!failed_ && !taken()) failed_ = true;
        return failed_ ? util::IoStatus::error : util::IoStatus::ok;
    }

  private:
    bool room_for(std::size_t size) {
        if (size <= room_.size() - used_) return true;
        // After a failure there is no room.
        if (failed_) return false;
        if (taken()) room_ = util::write_space(unit_, size);
        failed_ = room_.empty();
        return !failed_;
    }
    // The records made so far become part of the file.
    bool taken() {
        const bool ok = used_ == 0 || util::add_written(unit_, used_) == util::IoStatus::ok;
        used_ = 0;
        room_ = {};
        return ok;
    }

    int32_t unit_;
    std::span<char> room_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace

util::IoStatus put_log_section(int32_t unit, const Prediction& prediction) {
    SectionWriter log(unit);
    log.record({}, prediction.title.sub(1, TITLE_LAST));
    log.raw({RULE_RECORD.bytes.data(), RULE_RECORD.size});
    log.empty(2);
    log.indented(prediction.identification);
    log.empty(2);
    log.record(prediction.heading.sub(1, HEADING_LOGGED));
    log.empty(1);
    for (int32_t i = 0; i < prediction.listing_count; ++i)
        log.after_name(logged_listing(prediction.listing[i]), LISTING_NAME_LAST);

    log.empty(2);
    log.record({}, PAST_RACE_HEADER_LOGGED);
    for (int32_t i = 0; i < prediction.past_race_count; ++i)
        log.past_race(logged_past_race(prediction.past_races[i]));
    // The form feed that ends a section.
    log.raw("\f\n");
    return log.finish();
}

util::IoStatus write_log_section(int32_t unit, const Prediction& prediction) {
    const bool put = put_log_section(unit, prediction) == util::IoStatus::ok;
    // The log stays open for the run: each section reaches the file as soon as it is complete.
    const bool flushed = util::flush_file(unit) == util::IoStatus::ok;
    return put && flushed ? util::IoStatus::ok : util::IoStatus::error;
}

}  // namespace dorb::predict
