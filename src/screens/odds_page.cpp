/*
 * Shows the horses of a prediction twelve to a page, with their morning lines and, when a fitted
 * model could be read, their chances and fair odds. odds_page lists the field, loads the model and
 * prices the field, in that order, then hands everything to show_odds_page. That composes one note
 * on what the figures rest on, or why there are none, and lets OddsPages draw and pause page by
 * page. Each line is first composed as text in fixed columns and then written in coloured pieces.
 * The pages keep the shared SCREEN_LAYOUT.WORK_BOTTOM_ROW at the last row they have written.
 */
#include "screens/odds_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/help.h"
#include "screens/listing_page.h"
#include "util/data_files.h"
#include "util/text_utils.h"

namespace dorb::screens {

namespace {

using card::SCREEN_LAYOUT;
using console::COLOR;
using console::PUTSCREEN;
using predict::FieldOdds;
using predict::HorseOdds;
using predict::Pricing;

using namespace listing_page;

constexpr int32_t NOTE_ROW = 7;

constexpr std::array<console::Key, 2> HELP_KEYS = {console::Key::HELP, console::Key::F1};
constexpr char HELP_TOPIC[] = "ODDS";

using Line = util::Text<console::SCREEN_COLUMNS>;

// Columns of a horse's line: post and name as the prediction lists them, then the figures.
constexpr std::size_t NAME_END = 29;
// The three figure fields are exactly as wide as their headings: 12 columns for Morning Line, 9
// for Fair Odds and 6 for Chance. A narrower field would no longer hold its heading.
constexpr std::size_t MORNING_LINE_FIRST = 31;
constexpr std::size_t MORNING_LINE_LAST = 42;
constexpr std::size_t FAIR_ODDS_FIRST = 46;
constexpr std::size_t FAIR_ODDS_LAST = 54;
constexpr std::size_t CHANCE_FIRST = 58;
constexpr std::size_t CHANCE_LAST = 63;
constexpr std::size_t OVERLAY_FIRST = 67;
constexpr util::TextView OVERLAY = "Overlay";

// The value to the decimals given, right-aligned over the field with the suffix after it;
// asterisks when it does not fit.
void put_decimal(util::TextRef field, double value, int decimals, util::TextView suffix = "") {
    // to_chars writes no terminating zero, so the text is known only by its end pointer; a number
    // too long for the array comes back as an error.
    std::array<char, 32> digits{};
    const auto [end, error] =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, decimals);
    const auto length = static_cast<std::size_t>(end - digits.data()) + suffix.size();
    // This test has to come before the subtraction below, which is unsigned and would wrap round
    // if the text were longer than the field.
    if (!std::isfinite(value) || error != std::errc() || length > field.size()) {
        field.fill('*');
        return;
    }
    // The count of blanks on the left. For 12.5 with one decimal and "%" in a field of 6, length
    // is 5 and at is 1: one blank, the digits in 2 to 5, the suffix in 6.
    const std::size_t at = field.size() - length;
    field.sub(1, at).fill();
    field.sub(at + 1, field.size()).assign(util::TextView(digits.data(), length - suffix.size()));
    field.sub(field.size() - suffix.size() + 1, field.size()).assign(suffix);
}

// The index k picks both the listing line and the horse, so the field must be in the same order as
// the prediction's listing. Figures that are not known leave their columns blank.
void compose_line(const predict::Prediction& prediction, const FieldOdds& field, int32_t k,
                  Line& line) {
    const HorseOdds& horse = field.horses[static_cast<std::size_t>(k)];
    line.clear();
    line.sub(1, NAME_END).assign(prediction.listing[static_cast<std::size_t>(k)].sub(1, NAME_END));
    if (predict::has_morning_line(horse))
        put_decimal(line.sub(MORNING_LINE_FIRST, MORNING_LINE_LAST), horse.morning_line, 2);
    // Fair odds and chance both come from horse.chance, so they appear together or not at all.
    if (field.priced()) {
        put_decimal(line.sub(FAIR_ODDS_FIRST, FAIR_ODDS_LAST), odds::fair_odds(horse.chance), 2);
        // The chance is a fraction of one: 0.125 is shown as 12.5%.
        put_decimal(line.sub(CHANCE_FIRST, CHANCE_LAST), 100.0 * horse.chance, 1, "%");
    }
    if (predict::is_overlay(field, horse))
        line.sub(OVERLAY_FIRST, OVERLAY_FIRST + OVERLAY.size() - 1).assign(OVERLAY);
}

// Post and name in cyan and white as on the prediction, the figures in cyan, the mark in
// yellow.
void draw_line(const Line& line, int32_t row) {
    COLOR(BOLD, SAME, console::colour::CYAN);
    // Only the first piece is given a position; those at 0, 0 carry on where the one before ended.
    // The pieces must therefore stay in order and leave no gap between columns 1 and 73.
    PUTSCREEN(1, row, line.sub(1, 8));
    COLOR(BOLD, SAME, console::colour::WHITE);
    PUTSCREEN(0, 0, line.sub(9, NAME_END));
    COLOR(BOLD, SAME, console::colour::CYAN);
    PUTSCREEN(0, 0, line.sub(NAME_END + 1, OVERLAY_FIRST - 1));
    COLOR(BOLD, SAME, console::colour::YELLOW);
    // Written for every horse: without an overlay these columns are blanks.
    PUTSCREEN(0, 0, line.sub(OVERLAY_FIRST, OVERLAY_FIRST + OVERLAY.size() - 1));
}

// How to make the fit, where there is none to use.
constexpr const char* HOW_TO_FIT = "dorb-backtest --fit FOLDER";

// What the page says above its columns: why there are no chances, or what they rest on.
void compose_note(const FieldOdds& field, const odds::ModelFileResult& model_file,
                  const odds::OddsModel* model, Line& note) {
    // length stays 0 when no case below has anything to say, and the note is then left blank.
    std::array<char, 2 * console::SCREEN_COLUMNS> text{};
    int length = 0;
    switch (model_file.status) {
        case odds::ModelFileStatus::not_found:
            length = std::snprintf(text.data(), text.size(),
                                   "No odds line yet: run %s on races with results.", HOW_TO_FIT);
            break;
        case odds::ModelFileStatus::cannot_read:
            length = std::snprintf(text.data(), text.size(), "DORB.odds %s: no odds line.",
                                   model_file.problem);
            break;
        case odds::ModelFileStatus::malformed:
            // A line number above 0 is named in the message; otherwise the file is called damaged
            // as a whole.
            length = model_file.line > 0
                         ? std::snprintf(text.data(), text.size(),
                                         "DORB.odds is damaged at line %d: %s writes it again.",
                                         static_cast<int>(model_file.line), HOW_TO_FIT)
                         : std::snprintf(text.data(), text.size(),
                                         "DORB.odds is damaged: %s writes it again.", HOW_TO_FIT);
            break;
        case odds::ModelFileStatus::read:
            if (field.pricing == Pricing::unrated_horse) {
                length = std::snprintf(text.data(), text.size(), "%s",
                                       "No chances: a horse could not be rated, and the line is "
                                       "fitted on rated fields.");
            } else if (field.priced() && model != nullptr) {
                // The races quoted must belong to the line that priced the field, so the pricing
                // picks between the model's two fits.
                const bool both = field.pricing == Pricing::with_morning_line;
                const odds::FittedLine& line = both ? model->with_morning_line : model->score_only;
                // A missing morning line is given as the reason only if the model has a fit that
                // uses morning lines; with 0 races behind that fit, the score alone is all there
                // was.
                const char* basis = both ? "By the score and the morning line"
                                    : model->with_morning_line.races > 0
                                        ? "By the score alone (a morning line is missing)"
                                        : "By the score alone";
                length = std::snprintf(text.data(), text.size(), "%s, fitted on %d races.", basis,
                                       static_cast<int>(line.races));
            }
            break;
    }
    note.clear();
    // snprintf returns the length the whole text would have had, even when it cut it short, so the
    // length is held to what the array contains without its terminating zero.
    if (length > 0)
        note = util::TextView(text.data(),
                              std::min(static_cast<std::size_t>(length), text.size() - 1));
}

// Holds references only, so the prediction, the field and the note must outlive it.
class OddsPages {
  public:
    OddsPages(fields::HelpText& help, const predict::Prediction& prediction, const FieldOdds& field,
              const Line& note)
        : HELP_TEXT(help), PREDICTION(prediction), FIELD(field), NOTE(note) {}

    // Twelve horses a page, each page ending in a pause at which help can be asked for.
    void show() {
        // The test follows the pause, so even an empty field gets one page with its note. 12
        // horses make one page, since 0 + 12 reaches the count; 14 make two, starting at horses 0
        // and 12.
        for (PAGE_FIRST = 0;; PAGE_FIRST += LINES_PER_PAGE) {
            draw_page();
            pause();
            if (PAGE_FIRST + LINES_PER_PAGE >= FIELD.count) break;
        }
        clear_page();
    }

  private:
    void clear_page() {
        console::CLS(console::SCREEN_COLUMNS, LAST_LIST_ROW, 1, SCREEN_LAYOUT.WORK_TOP_ROW,
                     console::erase::RECTANGLE);
    }

    void draw_page() {
        clear_page();
        COLOR(BOLD, SAME, console::colour::YELLOW);
        PUTSCREEN(25, TITLE_ROW, "...Win Chances and Fair Odds...");
        COLOR(BOLD, SAME, console::colour::WHITE);
        PUTSCREEN(1, NOTE_ROW, NOTE.sub(1, static_cast<std::size_t>(util::STRLEN(NOTE))));
        Line heading;
        heading.sub(MORNING_LINE_FIRST, MORNING_LINE_LAST).assign("Morning Line");
        heading.sub(FAIR_ODDS_FIRST, FAIR_ODDS_LAST).assign("Fair Odds");
        heading.sub(CHANCE_FIRST, CHANCE_LAST).assign("Chance");
        // The heading is laid out with the same column constants as the figures, so moving a field
        // moves both.
        PUTSCREEN(static_cast<int32_t>(MORNING_LINE_FIRST), HEADING_ROW,
                  heading.sub(MORNING_LINE_FIRST, CHANCE_LAST));
        // Starts at row 9 because the loop raises it before drawing: the first horse lands on row
        // 10 and a twelfth on row 21, the last row clear_page blanks.
        SCREEN_LAYOUT.WORK_BOTTOM_ROW = HEADING_ROW + 1;
        const int32_t last = std::min(FIELD.count, PAGE_FIRST + LINES_PER_PAGE);
        for (int32_t k = PAGE_FIRST; k < last; ++k) {
            Line line;
            compose_line(PREDICTION, FIELD, k, line);
            draw_line(line, ++SCREEN_LAYOUT.WORK_BOTTOM_ROW);
        }
    }

    // The help viewer leaves the work area blank: the page comes back as it was.
    void pause() {
        for (;;) {
            // Set again on each turn, because draw_page leaves another colour behind.
            COLOR(BOLD, SAME, console::colour::YELLOW);
            // A key other than ENTER is taken as a call for help; PAGE_FIRST is untouched, so the
            // same horses are drawn again.
            if (console::pause_or(HELP_KEYS) == console::Key::ENTER) return;
            fields::HELP(HELP_TEXT, HELP_TOPIC);
            draw_page();
        }
    }

    fields::HelpText& HELP_TEXT;
    const predict::Prediction& PREDICTION;
    const FieldOdds& FIELD;
    const Line& NOTE;
    int32_t PAGE_FIRST = 0;  // the horse at the top of the page shown
};

}  // namespace

bool opens_odds_page(console::Key key) {
    return std::ranges::find(ODDS_PAGE_KEYS, key) != ODDS_PAGE_KEYS.end();
}

void odds_page(fields::HelpText& help, const predict::Prediction& prediction) {
    predict::FieldOdds field;
    odds::OddsModel model;
    predict::list_field(card::RACE_CARD, prediction, field);
    util::DataPath path;
    const odds::ModelFileResult model_file = odds::load_model(model, path);
    // Only a model that was read in full is passed on; for any other status both calls below get
    // null, and the note explains the status instead.
    const bool fitted = model_file.status == odds::ModelFileStatus::read;
    predict::price_field(fitted ? &model : nullptr, field);
    show_odds_page(help, prediction, field, model_file, fitted ? &model : nullptr);
}

void show_odds_page(fields::HelpText& help, const predict::Prediction& prediction,
                    const FieldOdds& field, const odds::ModelFileResult& model_file,
                    const odds::OddsModel* model) {
    // Lives here because OddsPages refers to it until show returns.
    Line note;
    compose_note(field, model_file, model, note);
    // The pause on the status row, where the prediction's is.
    console::INITIALIZE_PAUSE_MESSAGE(1, SCREEN_LAYOUT.STATUS_ROW);
    OddsPages(help, prediction, field, note).show();
}

}  // namespace dorb::screens
