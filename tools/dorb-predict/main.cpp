// dorb-predict: predicts saved races without a terminal. Each race file is read, laid out as
// keyed in, rated as the prediction screen rates it, and its log section goes to standard
// output, byte for byte as the prediction writes it to the log file.

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "card/track_list_for_run.h"
#include "predict/log_section.h"
#include "predict/prediction.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

constexpr int EXIT_RACE_FILE_FAILED = 1;
// A wrong command line, or no track reference file.
constexpr int EXIT_CANNOT_START = 2;

constexpr const char* USAGE =
    "usage: dorb-predict [--track FILE] RACEFILE...\n"
    "Predicts each race file and writes its log section to standard output.\n"
    "  --track FILE  the track reference file (default: DORB.trk in the current directory,\n"
    "                else the one installed with the program)\n"
    "  --help        show this text\n";

// The file name goes out with its control characters escaped: it may come from anywhere.
void complain(std::string_view file, const char* problem) {
    std::fprintf(stderr, "dorb-predict: %s: %s\n", util::escaped_for_message(file).c_str(),
                 problem);
}

// False when the file could not be read; the reason is on standard error.
bool predict_file(const char* file, int32_t output, bool& output_failed) {
    static predict::Prediction prediction;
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
    card::ARRANGE_BY_POST_POSITION();
    predict::predict_race(card::RACE_CARD, prediction);
    // Standard output goes out in large blocks, not section by section; a failed write is still
    // seen here, by the records after it, or on closing.
    if (predict::put_log_section(output, prediction) != util::IoStatus::ok) output_failed = true;
    return true;
}

int run(int argc, char** argv) {
    util::ToolOptions options(argc, argv);
    while (const char* option = options.next()) {
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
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
    int32_t output = 0;
    util::NEXT_AVAILABLE_UNIT(output);
    util::open_standard_output(output);
    bool all_read = true;
    bool output_failed = false;
    for (int i = first_file; i < argc; ++i)
        all_read = predict_file(argv[i], output, output_failed) && all_read;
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
