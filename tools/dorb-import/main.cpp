// dorb-import: turns the day's past-performance card files into race files, one per race, that
// the program and dorb-predict read as their own. A race file already there is kept unless
// --force is given, and then the results it holds are kept.

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "card/labels.h"
#include "import/card_import.h"
#include "util/batch_folder.h"
#include "util/code_page.h"
#include "util/message_text.h"
#include "util/text.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

// Reads the command line into one ImportOptions, then hands the card files one after another to
// import::import_card with those same options. Each call fills its own CardImport, from which come
// either one error message or the warnings and a line per race. Card errors and warnings go to
// standard error and the race lines to standard output. A failure is carried up as a bool and ends
// as the exit status, without stopping the cards that follow.
constexpr int EXIT_CARD_UNREADABLE = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "usage: dorb-import [--out DIR] [--force] CARDFILE...\n"
    "Writes one race file per race of each past-performance card file.\n"
    "  --out DIR  the folder the race files go to (default: the current directory)\n"
    "  --force    refresh race files that are already there (the results they hold are kept)\n"
    "  --help     show this text\n";

// A label in UTF-8 (a distance such as 5½ f. holds a code page 437 character).
std::string label(void (*form)(util::TextRef, int32_t), std::size_t width, int32_t code) {
    // The form writes in place through a TextRef onto this buffer, so the string must already have
    // its full width before the call.
    std::string text(width, ' ');
    form(util::TextRef(text.data(), text.size()), code);
    // Sized for the worst case, since one code page character can become several bytes: the 5
    // characters of "5½ f." take 6 bytes in UTF-8. The size of the converted text is taken before
    // resize() cuts off the unused tail.
    std::string utf8(width * util::UTF8_MAX_PER_CHARACTER, ' ');
    utf8.resize(util::cp437_to_utf8(util::TextView(text), utf8).size());
    return utf8;
}

std::string outcome_text(const import::ImportedRace& race) {
    switch (race.outcome) {
        case import::RaceFileOutcome::written:
            return "written";
        case import::RaceFileOutcome::refreshed:
            return "refreshed, results kept";
        case import::RaceFileOutcome::kept:
            return "kept (already there; --force replaces it)";
        case import::RaceFileOutcome::kept_recorded:
            return "kept (it holds results for a horse the card does not run)";
        case import::RaceFileOutcome::write_failed:
            // An error of 0 means there is no system error number to explain, so a general wording
            // stands in for strerror().
            return std::string("NOT WRITTEN (") +
                   (race.error != 0 ? std::strerror(race.error) : "write error") + ")";
        case import::RaceFileOutcome::name_taken:
            return "NOT WRITTEN (an earlier race has its file name)";
    }
    // Reached only by a value that matches no case above; the race line then ends without an
    // outcome.
    return "";
}

// False when the card could not be read or a race file could not be written.
bool import_one(const char* card_file, const import::ImportOptions& options) {
    import::CardImport result;
    if (!import::import_card(card_file, options, result)) {
        const import::CardError& error = result.error;
        const std::string name = util::escaped_for_message(card_file);
        if (error.line == 0)
            std::fprintf(stderr, "dorb-import: %s: %s\n", name.c_str(), error.reason.c_str());
        else if (error.field == 0)
            std::fprintf(stderr, "dorb-import: %s: line %d: %s\n", name.c_str(), error.line,
                         error.reason.c_str());
        else
            std::fprintf(stderr, "dorb-import: %s: line %d, field %d: %s\n", name.c_str(),
                         error.line, error.field, error.reason.c_str());
        return false;
    }
    for (const std::string& warning : result.warnings)
        std::fprintf(stderr, "dorb-import: %s\n", warning.c_str());
    bool all_written = true;
    for (const import::ImportedRace& race : result.races) {
        // The strings made by label() and outcome_text() are temporaries that live until printf
        // returns, so their c_str() pointers hold for this call and must not be stored.
        std::printf("%s  race %2d  %s  %s  %2d entries  %d warning%s  %s\n", race.file_name.c_str(),
                    race.race_number,
                    label(card::LABEL_DISTANCE, card::DISTANCE_TABLE.WIDTH, race.distance).c_str(),
                    label(card::LABEL_CLASS, card::CLASS_TABLE.WIDTH, race.class_code).c_str(),
                    race.entries, race.warnings, race.warnings == 1 ? "" : "s",
                    outcome_text(race).c_str());
        // Both kept outcomes count as success. The loop goes on after a failure, so the remaining
        // races still get their lines.
        if (race.outcome == import::RaceFileOutcome::write_failed ||
            race.outcome == import::RaceFileOutcome::name_taken)
            all_written = false;
    }
    return all_written;
}

int run(int argc, char** argv) {
    import::ImportOptions options;
    util::ToolOptions words(argc, argv);
    while (const char* option = words.next()) {
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(option, "--force") == 0) {
            options.replace_existing = true;
            continue;
        }
        // The value is tested for null before its first character is read. An --out with no value
        // or an empty one falls through to the message below and exit status 2.
        const char* value = words.value();
        if (std::strcmp(option, "--out") == 0 && value && value[0] != 0) {
            options.directory = words.take_value();
            continue;
        }
        std::fprintf(stderr, "dorb-import: unknown option or missing value: %s\n",
                     util::escaped_for_message(option).c_str());
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    const int first_file = words.first_operand();
    if (first_file >= argc) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    // Built only once the command line is known to be good, and held in a named variable so that
    // it lasts until run() returns, past the last import.
    const util::BatchFolder folder("dorb-import", options.directory);
    if (folder.refusal() != 0) return folder.refusal();
    int status = 0;
    // The status is only ever raised: with three cards and the second unreadable, the first and
    // third are still imported and the result is 1.
    for (int i = first_file; i < argc; ++i)
        if (!import_one(argv[i], options)) status = EXIT_CARD_UNREADABLE;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("dorb-import: out of memory\n", stderr);
        // Shares status 1 with an unreadable card and an unwritten race file, so a calling script
        // needs standard error to tell them apart.
        return EXIT_CARD_UNREADABLE;
    }
}
