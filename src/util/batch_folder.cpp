#include "util/batch_folder.h"

#include <signal.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>

#include "util/file_units.h"
#include "util/message_text.h"

namespace dorb::util {

namespace {

constexpr std::array<int, 3> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP};
// Shared with the signal handler, so plain data at namespace scope.
struct HandlerState {
    std::array<struct sigaction, ENDING_SIGNALS.size()> previous_actions{};
    // Set before the handlers are installed, and kept until they are taken back.
    volatile sig_atomic_t folder_written = -1;
};

constinit HandlerState handler_state;

// The units being written, wherever they are, and the finished files a batch holds, which only
// the folder knows of.
void on_ending_signal(int signal_number) {
    remove_temporaries_being_written();
    if (handler_state.folder_written >= 0) remove_own_temporaries(handler_state.folder_written);
    // Installed with SA_RESETHAND: the signal takes its default action once the handler returns.
    ::raise(signal_number);
}

bool is_folder(const char* name) {
    struct stat info;
    return ::stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

BatchFolder::BatchFolder(const char* program, const std::string& folder,
                         std::chrono::milliseconds patience)
    : lock_(folder.empty() ? "." : folder.c_str(), patience) {
    const std::string name = folder.empty() ? "." : folder;
    if (!is_folder(name.c_str())) {
        std::fprintf(stderr, "%s: %s: not a folder\n", program, escaped_for_message(name).c_str());
        refusal_ = 2;
        return;
    }
    if (!lock_.held()) {
        const std::string shown = name == "." ? "the current folder" : escaped_for_message(name);
        std::fprintf(stderr,
                     "%s: %s is in use by another DORB program (dorb, dorb-import or "
                     "dorb-results); nothing was written\n",
                     program, shown.c_str());
        refusal_ = 1;
        return;
    }
    remove_abandoned_temporaries(name.c_str());
    handler_state.folder_written = lock_.descriptor();
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : ENDING_SIGNALS) sigaddset(&action.sa_mask, signal_number);
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
        ::sigaction(ENDING_SIGNALS[i], nullptr, &handler_state.previous_actions[i]);
        // An ignored signal stays ignored: a run under nohup goes on after a hang-up.
        if (handler_state.previous_actions[i].sa_handler != SIG_IGN)
            ::sigaction(ENDING_SIGNALS[i], &action, nullptr);
    }
}

BatchFolder::~BatchFolder() {
    if (refusal_ != 0) return;
    for (std::size_t i = 0; i < ENDING_SIGNALS.size(); ++i)
        ::sigaction(ENDING_SIGNALS[i], &handler_state.previous_actions[i], nullptr);
    handler_state.folder_written = -1;
}

}  // namespace dorb::util
