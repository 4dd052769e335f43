/*
 * Runs a producer thread that packs paths into blocks, and a bounded queue from which take hands
 * them out in order. One mutex guards the queue and the flags for ending, stopping and failure,
 * with a condition for each direction of waiting. The destructor stops the producer and joins it
 * before the members it uses go away.
 */
#include "backtest/path_blocks.h"

#include <utility>

#include "backtest/wire_bytes.h"

namespace dorb::backtest {

namespace {

// Blocks made and not yet taken: enough for the taker to go on while the walk lists and sorts a
// folder of a season's races, few enough that their paths take little memory.
constexpr std::size_t BLOCKS_AHEAD = 64;

}  // namespace

PathBlocks::PathBlocks(RaceFileWalk& walk, int32_t files_a_block, std::size_t block_bytes)
    : walk_(walk), files_a_block_(files_a_block), block_bytes_(block_bytes) {}

PathBlocks::~PathBlocks() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so a producer between testing its condition and going to sleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    taken_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void PathBlocks::start() {
    thread_ = std::thread([this] { walk(); });
}

bool PathBlocks::hand_over(Block& block, bool last) {
    std::unique_lock lock(mutex_);
    taken_.wait(lock, [this] { return stopping_ || ready_.size() < BLOCKS_AHEAD; });
    if (stopping_) return false;
    // The last block is empty when the files ran out just at a block's end; then only ended_ is
    // passed on.
    if (block.files > 0) ready_.push_back(std::move(block));
    ended_ = last;
    lock.unlock();
    made_.notify_one();
    return true;
}

void PathBlocks::walk() {
    try {
        std::string path;
        for (bool more = true; more;) {
            Block block;
            block.bytes.assign(sizeof(uint32_t), '\0');
            while (block.files < files_a_block_ && block.bytes.size() < block_bytes_) {
                if (!walk_.next(path)) {
                    more = false;
                    break;
                }
                block.bytes += path;
                block.bytes += '\0';
                ++block.files;
            }
            put_count<uint32_t>(block.bytes);
            if (!hand_over(block, !more)) return;
        }
    } catch (...) {
        {
            const std::lock_guard lock(mutex_);
            // An exception leaving the thread would end the process, so it is kept for take to
            // rethrow.
            failure_ = std::current_exception();
            ended_ = true;
        }
        made_.notify_one();
    }
}

bool PathBlocks::take(Block& block) {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [this] { return !ready_.empty() || ended_; });
    if (ready_.empty()) {
        if (failure_) std::rethrow_exception(failure_);
        return false;
    }
    block = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    taken_.notify_one();
    return true;
}

}  // namespace dorb::backtest
