#pragma once
// Race files judged side by side by worker processes, each with a card and a prediction of its
// own: the card is one per process, so a process is the unit that can read a race alone. The
// files go out in blocks of consecutive files, a block to whichever worker has the fewest in
// hand. Each worker tallies its own share of the files and sends the tallies at the end, for the
// run to add up: they are whole numbers, so their sum is the same in any order. What must follow
// the order of the files comes back a block at a time, in the order the files were given: a
// file's status, its CSV row, its message, and the returns and prices a counted race keeps.

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/path_blocks.h"
#include "backtest/race_files.h"
#include "backtest/wire_bytes.h"

namespace dorb::backtest {

// What the run learns of one file from the pool.
struct FileRecord {
    FileStatus status = FileStatus::cannot_open;
    // For a file with a message (cannot_open, unreadable, impossible): its path, and the record
    // that could not be read or what is impossible about the results.
    std::string_view path;
    int32_t unreadable_line = 0;
    std::string_view fault;
    // For a counted race: its returns when the run keeps them, its prices (not priced without a
    // model), and its CSV row when rows are asked for.
    RaceReturns returns;
    RaceOdds odds;
    std::string_view csv_row;
};

class JudgingPool {
  public:
    enum class Next { file, done, stopped };
    // What a file's record holds beyond its status, as the run was set up.
    struct RecordKinds {
        bool returns;
        bool priced;
        bool csv_rows;
    };

    // Starts the workers on the files of the walk, each tallying as run was set up to (its
    // splits, its odds line, whether it keeps the returns) and making CSV rows when asked, then
    // the walk on a thread of its own; started() is false when a worker could not be started.
    JudgingPool(int32_t workers, const Backtest& run, bool csv_rows, RaceFileWalk& files);
    ~JudgingPool();
    JudgingPool(const JudgingPool&) = delete;
    JudgingPool& operator=(const JudgingPool&) = delete;

    bool started() const { return started_; }
    // The next file's record, in the order of the walk; its texts hold until the next call.
    // stopped when a worker stopped before it sent its share back.
    Next next(FileRecord& record);
    // Once next is done: every worker's tallies added to the run's; false when a worker stopped
    // before it sent them.
    bool add_shares(Backtest& run);

  private:
    struct Worker {
        int pid = -1;
        int connection = -1;        // blocks of paths to the worker, its replies and its share back
        int32_t in_flight = 0;      // blocks given whose replies have not come back whole
        bool told_the_end = false;  // that there are no more blocks
        // What has come back, from read_at to held; past held, room to read more into.
        std::string received;
        std::size_t read_at = 0;
        std::size_t held = 0;
        std::size_t scanned = 0;  // the end of the replies found whole
    };
    struct Block {
        std::size_t worker;
        int32_t files;
    };
    // Gives blocks while there are files and a worker with room; false, and stopped_, when one
    // cannot be sent.
    bool give();
    // Waits for what the workers send and reads it; false when one stopped.
    bool receive();
    // One read from the worker; false when it stopped.
    bool read_from(Worker& worker);

    std::vector<Worker> workers_;
    PathBlocks files_;
    bool more_files_ = true;
    const RecordKinds kinds_;
    std::deque<Block> blocks_;  // given and not yet taken, the oldest first
    std::vector<pollfd> polled_;
    PathBlocks::Block block_;  // the block being given
    // The reply of the oldest block, taken file by file.
    ByteReader reply_;
    int32_t reply_files_ = 0;
    bool started_ = true;
    bool stopped_ = false;  // a block could not be sent
};

}  // namespace dorb::backtest
