#include "backtest/judging_pool.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "backtest/csv_rows.h"

namespace dorb::backtest {

namespace {

// A block: its files are judged in about a millisecond, so that a block costs the run a few
// system calls, a worker little waiting at the end, and a block's paths fit in a connection many
// times over.
constexpr int32_t FILES_A_BLOCK = 64;
constexpr std::size_t BLOCK_BYTES = 16 * 1024;  // of paths, past which a block goes out
// Blocks a worker holds at once: the next are there while it reads one, so that it never waits
// on the run. Their paths stay well within what a connection holds unread, so giving never
// waits on a worker.
constexpr int32_t BLOCKS_IN_HAND = 4;
// Blocks given and not yet taken, a worker: the others read on while the run waits for a block
// from one that is slower.
constexpr std::size_t BLOCKS_GIVEN_A_WORKER = 8;
constexpr std::size_t READ_BYTES = 16 * 1024;

using RecordKinds = JudgingPool::RecordKinds;

// A file's record in its block's reply: its status, then what the run needs of it in order.
void put_record(std::string& out, const std::string& path, const FileVerdict& verdict,
                const RecordKinds& kinds, CsvRows& rows) {
    put_bytes(out, static_cast<uint8_t>(verdict.status));
    const RaceOutcome& race = verdict.race;
    switch (verdict.status) {
        case FileStatus::counted:
            if (kinds.returns) put_bytes(out, returns_of(race));
            if (kinds.priced) {
                put_bytes(out, race.odds.pricing);
                if (race.odds.priced()) {
                    put_bytes(out, race.odds.count);
                    out.append(reinterpret_cast<const char*>(race.odds.horses.data()),
                               sizeof(PricedHorse) * static_cast<std::size_t>(race.odds.count));
                }
            }
            if (kinds.csv_rows) {
                rows.make(race);
                put_text(out, rows.row());
            }
            break;
        case FileStatus::cannot_open:
            put_text(out, path);
            break;
        case FileStatus::unreadable:
            put_text(out, path);
            put_bytes(out, verdict.unreadable_line);
            break;
        case FileStatus::impossible:
            put_text(out, path);
            put_text(out, race.fault);
            break;
        case FileStatus::no_results:
        case FileStatus::not_rated:
            break;
    }
}

// The record put_record wrote; false when the bytes are not one.
bool take_record(ByteReader& in, const RecordKinds& kinds, FileRecord& record) {
    uint8_t status = 0;
    if (!in.take(status) || status > static_cast<uint8_t>(FileStatus::unreadable)) return false;
    record.status = static_cast<FileStatus>(status);
    record.path = {};
    record.fault = {};
    record.csv_row = {};
    record.odds.pricing = predict::Pricing::no_fit;
    record.odds.count = 0;
    switch (record.status) {
        case FileStatus::counted:
            if (kinds.returns && !in.take(record.returns)) return false;
            if (kinds.priced) {
                if (!in.take(record.odds.pricing)) return false;
                if (record.odds.priced()) {
                    int32_t count = 0;
                    std::string_view horses;
                    if (!in.take(count) || count < 0 || count > card::ENTRY_SLOTS ||
                        !in.take_view(horses,
                                      sizeof(PricedHorse) * static_cast<std::size_t>(count)))
                        return false;
                    std::memcpy(record.odds.horses.data(), horses.data(), horses.size());
                    record.odds.count = count;
                }
            }
            return !kinds.csv_rows || in.take_text(record.csv_row);
        case FileStatus::cannot_open:
            return in.take_text(record.path);
        case FileStatus::unreadable:
            return in.take_text(record.path) && in.take(record.unreadable_line);
        case FileStatus::impossible:
            return in.take_text(record.path) && in.take_text(record.fault);
        case FileStatus::no_results:
        case FileStatus::not_rated:
            return true;
    }
    return false;
}

// A worker that has stopped makes this fail rather than end the run with SIGPIPE.
bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// A worker: reads block after block of paths, each path ended by a NUL, judges the files and
// tallies them, and sends a block's records back once its files are judged; sends its tallies
// when the run has no more blocks for it.
[[noreturn]] void work(int run, const Backtest& setup, const RecordKinds& kinds) {
    const auto share = std::make_unique<Backtest>(setup);
    const auto prediction = std::make_unique<predict::Prediction>();
    const auto verdict = std::make_unique<FileVerdict>();
    CsvRows rows;
    std::string in;
    std::size_t at = 0;
    std::string reply;
    std::string path;
    char chunk[READ_BYTES];
    for (;;) {
        std::size_t length = 0;
        while (!holds_message<uint32_t>(in.data() + at, in.size() - at, length)) {
            in.erase(0, at);
            at = 0;
            const ssize_t got = ::read(run, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ::_exit(1);
            if (got == 0) {
                reply.assign(sizeof(uint64_t), '\0');
                share->put_share(reply);
                put_count<uint64_t>(reply);
                ::_exit(write_all(run, reply) ? 0 : 1);
            }
            in.append(chunk, static_cast<std::size_t>(got));
        }
        const char* next = in.data() + at + sizeof(uint32_t);
        const char* const end = next + length;
        at += sizeof(uint32_t) + length;
        reply.assign(sizeof(uint32_t), '\0');
        while (next < end) {
            const auto* const ended = static_cast<const char*>(
                std::memchr(next, '\0', static_cast<std::size_t>(end - next)));
            if (!ended) ::_exit(1);
            path.assign(next, ended);
            next = ended + 1;
            judge_file(path, setup.model, *prediction, *verdict);
            share->tally(*verdict);
            put_record(reply, path, *verdict, kinds, rows);
        }
        put_count<uint32_t>(reply);
        if (!write_all(run, reply)) ::_exit(1);
    }
}

}  // namespace

JudgingPool::JudgingPool(int32_t workers, const Backtest& run, bool csv_rows, RaceFileWalk& files)
    : files_(files, FILES_A_BLOCK, BLOCK_BYTES),
      kinds_{run.keep_returns, run.model != nullptr, csv_rows} {
    for (int32_t n = 0; n < workers; ++n) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
            started_ = false;
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            // The connections of the workers started before this one are theirs alone.
            for (const Worker& other : workers_) ::close(other.connection);
            // A worker never returns into the run's own code: unwound there, it would flush the
            // run's buffered output a second time. The run sees it stop and says so.
            try {
                work(ends[1], run, kinds_);
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            started_ = false;
            return;
        }
        Worker& worker = workers_.emplace_back();
        worker.pid = pid;
        worker.connection = ends[0];
    }
    files_.start();
}

JudgingPool::~JudgingPool() {
    // A worker ends when its connection closes, after the file in hand.
    for (Worker& worker : workers_) ::close(worker.connection);
    for (Worker& worker : workers_) {
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool JudgingPool::give() {
    while (more_files_ && blocks_.size() < BLOCKS_GIVEN_A_WORKER * workers_.size()) {
        std::size_t chosen = 0;  // the worker with the fewest blocks in hand
        for (std::size_t w = 1; w < workers_.size(); ++w)
            if (workers_[w].in_flight < workers_[chosen].in_flight) chosen = w;
        Worker& worker = workers_[chosen];
        if (worker.in_flight >= BLOCKS_IN_HAND) break;
        if (!files_.take(block_)) {
            more_files_ = false;
            break;
        }
        if (!write_all(worker.connection, block_.bytes)) {
            stopped_ = true;
            return false;
        }
        ++worker.in_flight;
        blocks_.push_back({chosen, block_.files});
    }
    // Then each worker sends its tallies once its last block is judged.
    if (!more_files_) {
        for (Worker& worker : workers_) {
            if (worker.told_the_end) continue;
            worker.told_the_end = true;
            ::shutdown(worker.connection, SHUT_WR);
        }
    }
    return true;
}

bool JudgingPool::read_from(Worker& worker) {
    std::string& received = worker.received;
    if (received.size() - worker.held < READ_BYTES) {
        // What is not yet taken to the front; no text of a record handed out is held past it.
        std::memmove(received.data(), received.data() + worker.read_at,
                     worker.held - worker.read_at);
        worker.held -= worker.read_at;
        worker.scanned -= worker.read_at;
        worker.read_at = 0;
        if (received.size() - worker.held < READ_BYTES) received.resize(worker.held + READ_BYTES);
    }
    for (;;) {
        const ssize_t got = ::read(worker.connection, received.data() + worker.held, READ_BYTES);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        worker.held += static_cast<std::size_t>(got);
        break;
    }
    // The replies now whole: the worker has room for as many more blocks.
    std::size_t length = 0;
    while (worker.in_flight > 0 && holds_message<uint32_t>(received.data() + worker.scanned,
                                                           worker.held - worker.scanned, length)) {
        worker.scanned += sizeof(uint32_t) + length;
        --worker.in_flight;
    }
    return true;
}

bool JudgingPool::receive() {
    polled_.clear();
    for (const Worker& worker : workers_)
        if (worker.in_flight > 0) polled_.push_back({worker.connection, POLLIN, 0});
    int ready = 0;
    while ((ready = ::poll(polled_.data(), polled_.size(), -1)) < 0 && errno == EINTR) {
    }
    if (ready <= 0) return false;
    std::size_t p = 0;
    for (Worker& worker : workers_) {
        if (worker.in_flight == 0) continue;
        if (polled_[p++].revents != 0 && !read_from(worker)) return false;
    }
    return true;
}

JudgingPool::Next JudgingPool::next(FileRecord& record) {
    while (reply_files_ == 0) {
        if (stopped_ || !give()) return Next::stopped;
        if (blocks_.empty()) return Next::done;
        Worker& worker = workers_[blocks_.front().worker];
        if (worker.scanned > worker.read_at) {
            // The oldest block's reply is whole: its records are taken where they lie.
            std::size_t length = 0;
            holds_message<uint32_t>(worker.received.data() + worker.read_at,
                                    worker.held - worker.read_at, length);
            reply_ = ByteReader(std::string_view(
                worker.received.data() + worker.read_at + sizeof(uint32_t), length));
            worker.read_at += sizeof(uint32_t) + length;
            reply_files_ = blocks_.front().files;
            break;
        }
        if (!receive()) return Next::stopped;
    }
    if (!take_record(reply_, kinds_, record)) return Next::stopped;
    if (--reply_files_ == 0) {
        blocks_.pop_front();
        if (!reply_.done()) return Next::stopped;
    }
    return Next::file;
}

bool JudgingPool::add_shares(Backtest& run) {
    for (Worker& worker : workers_) {
        // Its share follows its last reply.
        std::size_t length = 0;
        while (!holds_message<uint64_t>(worker.received.data() + worker.read_at,
                                        worker.held - worker.read_at, length))
            if (!read_from(worker)) return false;
        if (!run.add_share(std::string_view(
                worker.received.data() + worker.read_at + sizeof(uint64_t), length)))
            return false;
        worker.read_at += sizeof(uint64_t) + length;
    }
    return true;
}

}  // namespace dorb::backtest
