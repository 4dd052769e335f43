/*
 * Runs the survey in the constructor, on a thread, or within take, as the Way chooses. The paths
 * and the walk are held by reference and must outlive this object.
 */
#include "backtest/race_survey.h"

#include <utility>

namespace dorb::backtest {

RaceSurvey::RaceSurvey(const std::vector<std::string>& paths, const RaceFileWalk& walk, Way way)
    : paths_(paths), walk_(walk), way_(way) {
    if (way == Way::first) survey_race_files(paths, passed_over_, total_);
    if (way != Way::beside) return;
    thread_ = std::thread([this] {
        survey_race_files(paths_, passed_over_, total_);
        // Stored last, so that a ready() that sees true also sees the finished results.
        done_.store(true, std::memory_order_release);
    });
}

RaceSurvey::~RaceSurvey() {
    if (thread_.joinable()) thread_.join();
}

bool RaceSurvey::ready() const {
    switch (way_) {
        case Way::first:
            return true;
        case Way::beside:
            return done_.load(std::memory_order_acquire);
        case Way::from_the_walk:
            return walk_.listed_all();
    }
    return true;
}

void RaceSurvey::take(std::vector<PassedOver>& passed_over, std::size_t& total) {
    // Until this join, the thread may still be writing both results.
    if (thread_.joinable()) thread_.join();
    if (way_ == Way::from_the_walk) {
        if (walk_.listed_all())
            walk_.surveyed(passed_over_, total_);
        else
            survey_race_files(paths_, passed_over_, total_);
    }
    // The list is moved out, so take is good for one call.
    passed_over = std::move(passed_over_);
    total = total_;
}

}  // namespace dorb::backtest
