#pragma once
// The first look over the paths of a run: what it passes over is named before any file's
// message, and its count of the files is the progress line's total. With one process it comes
// first. Jobs do not wait for it: where a progress line can be drawn (on a terminal) it runs on a
// thread of its own beside them; elsewhere it is taken from the walk's own listings once the
// walk has listed every folder, and made apart only when a message comes before then.

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "backtest/race_files.h"

namespace dorb::backtest {

class RaceSurvey {
  public:
    enum class Way { first, beside, from_the_walk };
    // beside starts a thread: only once every job is started.
    RaceSurvey(const std::vector<std::string>& paths, const RaceFileWalk& walk, Way way);
    ~RaceSurvey();
    RaceSurvey(const RaceSurvey&) = delete;
    RaceSurvey& operator=(const RaceSurvey&) = delete;

    // It can be taken without waiting.
    bool ready() const;
    // What it passed over and the files it counted, once.
    void take(std::vector<PassedOver>& passed_over, std::size_t& total);

  private:
    const std::vector<std::string>& paths_;
    const RaceFileWalk& walk_;
    Way way_;
    std::vector<PassedOver> passed_over_;
    std::size_t total_ = 0;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace dorb::backtest
