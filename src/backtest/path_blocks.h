#pragma once
// The paths of a walk packed into blocks on a thread of their own, a bounded number of blocks
// ahead of the one who takes them: listing and sorting the folders and making the paths then
// cost the taker nothing, and memory stays the same however many files there are.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "backtest/race_files.h"

namespace dorb::backtest {

class PathBlocks {
  public:
    struct Block {
        // A message (wire_bytes.h) of the paths, each ended by a NUL, in the walk's order.
        std::string bytes;
        int32_t files = 0;
    };
    // A block ends after files_a_block paths or once its paths reach block_bytes.
    PathBlocks(RaceFileWalk& walk, int32_t files_a_block, std::size_t block_bytes);
    // Stops the walk after the block in hand.
    ~PathBlocks();
    PathBlocks(const PathBlocks&) = delete;
    PathBlocks& operator=(const PathBlocks&) = delete;

    // Starts the thread: only once the run has started every process it forks.
    void start();
    // The next block, once it is made; false when there are no more. What the walk threw is
    // thrown here, after the blocks made before it.
    bool take(Block& block);

  private:
    void walk();
    // Holds the block until there is room for it; false when the walk is to stop.
    bool hand_over(Block& block, bool last);

    RaceFileWalk& walk_;
    const int32_t files_a_block_;
    const std::size_t block_bytes_;
    std::mutex mutex_;
    std::condition_variable made_;   // a block is ready, or the walk ended
    std::condition_variable taken_;  // there is room for a block, or the walk is to stop
    std::deque<Block> ready_;
    bool ended_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace dorb::backtest
