#pragma once
// Race files judged side by side by worker processes, each with a card and a prediction of its
// own: the card is one per process, so a process is the unit that can read a race alone. The
// verdicts come back in the order the files were given, so the run counts and reports them
// exactly as one process reading the files in turn would.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "odds/odds_line.h"

namespace dorb::backtest {

class JudgingPool {
  public:
    // Starts the workers, each pricing the races by the model (none: not priced); started() is
    // false when one could not be.
    JudgingPool(int32_t workers, const odds::OddsModel* model);
    ~JudgingPool();
    JudgingPool(const JudgingPool&) = delete;
    JudgingPool& operator=(const JudgingPool&) = delete;

    bool started() const { return started_; }
    // Files given and not yet taken back.
    std::size_t pending() const { return path_lengths_.size(); }
    std::size_t window() const;
    // The next worker in turn has room for another path: no more files than the window, and
    // paths that fit in its connection, so that giving never waits on a worker.
    bool can_give() const;
    // Hands the file to the next worker in turn; only when can_give.
    void give(const std::string& path);
    // The oldest file given and its verdict; false when its worker could not give one.
    bool take(std::string& path, FileVerdict& verdict);

  private:
    struct Worker {
        int pid = -1;
        int connection = -1;         // paths to the worker, verdicts back
        std::size_t path_bytes = 0;  // of the paths given and not yet taken back
        std::string unsent;
        // The verdicts read, from read_at to held; past held, room to read more into.
        std::string received;
        std::size_t read_at = 0;
        std::size_t held = 0;
    };
    bool send_all();
    // Reads from the worker until it holds count bytes not yet taken.
    bool fill(Worker& worker, std::size_t count);

    std::vector<Worker> workers_;
    // The paths given and not yet taken back, one after another, and their lengths: a file
    // given costs no allocation of its own.
    std::string paths_;
    std::size_t paths_at_ = 0;
    std::deque<std::size_t> path_lengths_;
    std::size_t next_worker_ = 0;
    std::size_t oldest_worker_ = 0;
    bool unsent_ = false;  // some worker has paths given and not yet sent
    bool started_ = true;
};

}  // namespace dorb::backtest
