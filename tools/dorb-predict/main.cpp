// dorb-predict: predicts saved races without a terminal. Each race file is read, laid out as
// keyed in, rated as the prediction screen rates it, and its log section goes to standard
// output, byte for byte as the prediction writes it to the log file; with --csv, its horses go
// out as rows for a spreadsheet instead, priced by DORB.odds when there is one.

#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "card/bookkeeping.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "card/track_list_for_run.h"
#include "odds/model_file.h"
#include "odds/model_file_message.h"
#include "predict/field_odds.h"
#include "predict/log_section.h"
#include "predict/odds_csv.h"
#include "predict/prediction.h"
#include "util/data_files.h"
#include "util/dates.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

constexpr int EXIT_RACE_FILE_FAILED = 1;
// A wrong command line, or no track reference file.
constexpr int EXIT_CANNOT_START = 2;

constexpr const char* USAGE =
    "usage: dorb-predict [--track FILE] [--csv] RACEFILE...\n"
    "Predicts each race file and writes its log section to standard output.\n"
    "  --track FILE  the track reference file (default: DORB.trk in the current directory,\n"
    "                else the one installed with the program)\n"
    "  --csv         one comma-separated row per running horse instead, with its chance of\n"
    "                winning and fair odds from DORB.odds (made by dorb-backtest --fit)\n"
    "  --help        show this text\n";

// The file name goes out with its control characters escaped: it may come from anywhere.
void complain(std::string_view file, const char* problem) {
    std::fprintf(stderr, "dorb-predict: %s: %s\n", util::escaped_for_message(file).c_str(),
                 problem);
}

// The race file on the card, as read; false when the file could not be read, the reason on
// standard error.
bool read_race(const char* file) {
    const int32_t result = card::load_race_file(file);
    if (result == -1) {
        complain(file, "cannot open");
        return false;
    }
    if (result != 0) {
        char problem[48];
        std::snprintf(problem, sizeof problem, "unreadable record at line %d",
                      static_cast<int>(card::last_record_line()));
        complain(file, problem);
        return false;
    }
    return true;
}

// False when the file could not be read; the reason is on standard error.
bool predict_file(const char* file, int32_t output, bool& output_failed) {
    static predict::Prediction prediction;
    static card::RaceCard running;
    if (!read_race(file)) return false;
    predict::predict_race(card::race_to_predict(running), prediction);
    // Standard output goes out in large blocks, not section by section; a failed write is still
    // seen here, by the records after it, or on closing.
    if (predict::put_log_section(output, prediction) != util::IoStatus::ok) output_failed = true;
    return true;
}

// Bytes that are whole lines, into the unit's buffer.
bool put_lines(int32_t unit, std::string_view lines) {
    const std::span<char> room = util::write_space(unit, lines.size());
    if (room.size() < lines.size()) return false;
    std::memcpy(room.data(), lines.data(), lines.size());
    return util::add_written(unit, lines.size()) == util::IoStatus::ok;
}

// The rows of the file's horses; false when the file could not be read, the reason on standard
// error. model is null without a fit.
bool predict_file_as_rows(const char* file, const odds::OddsModel* model, int32_t this_year,
                          int32_t output, bool& output_failed) {
    static predict::Prediction prediction;
    static predict::FieldOdds field;
    static std::string rows;
    if (!read_race(file)) return false;
    // The rows read the card as keyed in.
    card::arrange_by_post_position();
    predict::predict_race(card::RACE_CARD, prediction, predict::PastRaceTable::left_out);
    predict::list_field(card::RACE_CARD, prediction, field);
    predict::price_field(model, field);
    rows.clear();
    predict::append_csv_rows(rows, file, card::RACE_CARD, field, this_year);
    if (!put_lines(output, rows)) output_failed = true;
    return true;
}

// DORB.odds into model; false, the reason on standard error, when it is there but unusable.
// Without one the rows go out unpriced, and standard error says how to make it.
bool load_odds_model(odds::OddsModel& model, bool& fitted) {
    util::DataPath path;
    const odds::ModelFileResult read = odds::load_model(model, path);
    fitted = read.status == odds::ModelFileStatus::read;
    if (fitted) return true;
    if (read.status == odds::ModelFileStatus::not_found) {
        std::fputs(
            "dorb-predict: no DORB.odds: win_probability and fair_odds are left empty; "
            "dorb-backtest --fit makes one from races with results\n",
            stderr);
        return true;
    }
    std::fprintf(stderr, "dorb-predict: %s\n", odds::model_file_problem(read, path).c_str());
    return false;
}

int run(int argc, char** argv) {
    util::ToolOptions options(argc, argv);
    bool as_rows = false;
    while (const char* option = options.next()) {
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(option, "--csv") == 0) {
            as_rows = true;
            continue;
        }
        if (std::strcmp(option, "--track") == 0 && options.value() != nullptr) {
            if (card::set_track_reference_file(options.take_value())) continue;
            std::fprintf(stderr, "dorb-predict: unusable track file name\n");
            return EXIT_CANNOT_START;
        }
        std::fprintf(stderr, "dorb-predict: unknown option %s\n",
                     util::escaped_for_message(option).c_str());
        std::fputs(USAGE, stderr);
        return EXIT_CANNOT_START;
    }
    const int first_file = options.first_operand();
    if (first_file >= argc) {
        std::fputs(USAGE, stderr);
        return EXIT_CANNOT_START;
    }

    std::string problem;
    if (!card::hold_track_list_for_run(problem)) {
        std::fprintf(stderr, "dorb-predict: %s\n", problem.c_str());
        return EXIT_CANNOT_START;
    }
    odds::OddsModel model;
    bool fitted = false;
    if (as_rows && !load_odds_model(model, fitted)) return EXIT_CANNOT_START;
    int32_t output = 0;
    util::NEXT_AVAILABLE_UNIT(output);
    util::open_standard_output(output);
    bool all_read = true;
    bool output_failed = false;
    if (as_rows) {
        int32_t this_year = 0;
        int32_t day = 0;
        int32_t month = 0;
        util::Text<9> today;
        util::SYSDATE(this_year, day, month, today);
        if (!put_lines(output, predict::ODDS_CSV_HEADER)) output_failed = true;
        for (int i = first_file; i < argc; ++i)
            all_read = predict_file_as_rows(argv[i], fitted ? &model : nullptr, this_year, output,
                                            output_failed) &&
                       all_read;
    } else {
        for (int i = first_file; i < argc; ++i)
            all_read = predict_file(argv[i], output, output_failed) && all_read;
    }
    if (util::close_file(output) != util::IoStatus::ok) output_failed = true;
    util::close_all_files();
    if (output_failed) std::fputs("dorb-predict: cannot write standard output\n", stderr);
    return all_read && !output_failed ? 0 : EXIT_RACE_FILE_FAILED;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("dorb-predict: out of memory\n", stderr);
        return EXIT_RACE_FILE_FAILED;
    }
}
