#include "backtest/judging_pool.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>

namespace dorb::backtest {

namespace {

// Files in flight a worker: enough to keep it busy while the run waits on a slower one.
constexpr std::size_t FILES_IN_FLIGHT = 128;
// The bytes of the paths in flight a worker, well within what a connection holds unread: the
// run never waits to give paths, so a worker that waits to send its verdicts is always read.
constexpr std::size_t PATH_BYTES_IN_FLIGHT = 64 * 1024;
// The most a path takes on the connection: its length and its bytes.
constexpr std::size_t LONGEST_PATH_SENT = sizeof(std::size_t) + PATH_MAX;

// The members of a verdict that are plain values, sent and read back as one block: the run
// takes a verdict with a copy or two rather than member by member.
struct PlainVerdict {
    FileStatus status;
    int32_t unreadable_line;
    bool half_with_past_races;
    card::TrackCode track;
    int32_t date;
    int32_t race;
    int32_t class_code;
    int32_t distance;
    int32_t starters;
    std::array<PickOutcome, PICKS> picks;
    int32_t pick_count;
    int32_t winner_post;
    int32_t winner_payoff;
    PickOutcome favourite;
    std::array<int32_t, RACE_PAYOFFS> race_payoffs;
    std::array<int64_t, EXOTIC_BETS> exotic_returns;
    predict::Pricing pricing;
    int32_t priced_count;
    uint32_t top_jockey_length;
    uint32_t top_trainer_length;
    uint32_t fault_length;
};
static_assert(std::is_trivially_copyable_v<PlainVerdict>);

template <typename T>
void put(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The verdict as bytes between processes of the one program, after their count, so that the
// run reads a whole verdict at once: its plain values, the horses priced, then its texts.
// plain is the worker's own, zeroed once so that its padding sends no stray bytes.
void put_verdict(std::string& out, const FileVerdict& verdict, PlainVerdict& plain) {
    const RaceOutcome& race = verdict.race;
    plain.status = verdict.status;
    plain.unreadable_line = verdict.unreadable_line;
    plain.half_with_past_races = verdict.half_with_past_races;
    plain.track = race.track;
    plain.date = race.date;
    plain.race = race.race;
    plain.class_code = race.class_code;
    plain.distance = race.distance;
    plain.starters = race.starters;
    plain.picks = race.picks;
    plain.pick_count = race.pick_count;
    plain.winner_post = race.winner_post;
    plain.winner_payoff = race.winner_payoff;
    plain.favourite = race.favourite;
    plain.race_payoffs = race.race_payoffs;
    plain.exotic_returns = race.exotic_returns;
    plain.pricing = race.odds.pricing;
    plain.priced_count = race.odds.count;
    plain.top_jockey_length = static_cast<uint32_t>(race.top_jockey.size());
    plain.top_trainer_length = static_cast<uint32_t>(race.top_trainer.size());
    plain.fault_length = static_cast<uint32_t>(race.fault.size());
    const std::size_t horse_bytes = sizeof(PricedHorse) * static_cast<std::size_t>(race.odds.count);
    put(out, sizeof plain + horse_bytes + race.top_jockey.size() + race.top_trainer.size() +
                 race.fault.size());
    put(out, plain);
    out.append(reinterpret_cast<const char*>(race.odds.horses.data()), horse_bytes);
    out += race.top_jockey;
    out += race.top_trainer;
    out += race.fault;
}

// The verdict from the bytes put_verdict gave; false when they do not add up to one.
bool take_verdict(const char* at, std::size_t bytes, FileVerdict& verdict) {
    PlainVerdict plain;
    if (bytes < sizeof plain) return false;
    std::memcpy(&plain, at, sizeof plain);
    if (plain.priced_count < 0 || plain.priced_count > card::ENTRY_SLOTS) return false;
    const std::size_t horse_bytes = sizeof(PricedHorse) * static_cast<std::size_t>(plain.priced_count);
    if (bytes != sizeof plain + horse_bytes + std::size_t{plain.top_jockey_length} +
                     plain.top_trainer_length + plain.fault_length)
        return false;
    at += sizeof plain;
    RaceOutcome& race = verdict.race;
    verdict.status = plain.status;
    verdict.unreadable_line = plain.unreadable_line;
    verdict.half_with_past_races = plain.half_with_past_races;
    race.track = plain.track;
    race.date = plain.date;
    race.race = plain.race;
    race.class_code = plain.class_code;
    race.distance = plain.distance;
    race.starters = plain.starters;
    race.picks = plain.picks;
    race.pick_count = plain.pick_count;
    race.winner_post = plain.winner_post;
    race.winner_payoff = plain.winner_payoff;
    race.favourite = plain.favourite;
    race.race_payoffs = plain.race_payoffs;
    race.exotic_returns = plain.exotic_returns;
    race.odds.pricing = plain.pricing;
    race.odds.count = plain.priced_count;
    std::memcpy(race.odds.horses.data(), at, horse_bytes);
    at += horse_bytes;
    race.top_jockey.assign(at, plain.top_jockey_length);
    at += plain.top_jockey_length;
    race.top_trainer.assign(at, plain.top_trainer_length);
    at += plain.top_trainer_length;
    race.fault.assign(at, plain.fault_length);
    return true;
}

// A whole path from at: its length, then its bytes.
bool holds_path(const std::string& in, std::size_t at, std::size_t& length) {
    if (in.size() - at < sizeof length) return false;
    std::memcpy(&length, in.data() + at, sizeof length);
    return in.size() - at - sizeof length >= length;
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

// A worker: reads path after path (its length, then its bytes), judges each and sends the
// verdict, sending what it holds whenever it has to wait for more paths.
[[noreturn]] void work(int run, const odds::OddsModel* model) {
    auto prediction = std::make_unique<predict::Prediction>();
    auto verdict = std::make_unique<FileVerdict>();
    PlainVerdict plain;
    std::memset(static_cast<void*>(&plain), 0, sizeof plain);
    std::string in;
    std::size_t at = 0;
    std::string out;
    std::string path;
    char chunk[8192];
    for (;;) {
        std::size_t length = 0;
        while (!holds_path(in, at, length)) {
            if (!write_all(run, out)) ::_exit(1);
            out.clear();
            in.erase(0, at);
            at = 0;
            const ssize_t got = ::read(run, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) ::_exit(0);
            in.append(chunk, static_cast<std::size_t>(got));
        }
        path.assign(in, at + sizeof length, length);
        at += sizeof length + length;
        judge_file(path, model, *prediction, *verdict);
        put_verdict(out, *verdict, plain);
    }
}

}  // namespace

JudgingPool::JudgingPool(int32_t workers, const odds::OddsModel* model) {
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
            work(ends[1], model);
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

std::size_t JudgingPool::window() const {
    return FILES_IN_FLIGHT * workers_.size();
}

bool JudgingPool::can_give() const {
    return pending() < window() &&
           workers_[next_worker_].path_bytes + LONGEST_PATH_SENT <= PATH_BYTES_IN_FLIGHT;
}

void JudgingPool::give(const std::string& path) {
    Worker& worker = workers_[next_worker_];
    next_worker_ = (next_worker_ + 1) % workers_.size();
    worker.path_bytes += sizeof(std::size_t) + path.size();
    put(worker.unsent, path.size());
    worker.unsent += path;
    unsent_ = true;
    paths_ += path;
    path_lengths_.push_back(path.size());
}

bool JudgingPool::send_all() {
    if (!unsent_) return true;
    unsent_ = false;
    bool sent = true;
    for (Worker& worker : workers_) {
        if (!write_all(worker.connection, worker.unsent)) sent = false;
        worker.unsent.clear();
    }
    return sent;
}

bool JudgingPool::fill(Worker& worker, std::size_t count) {
    constexpr std::size_t READ_BYTES = 16384;
    while (worker.held - worker.read_at < count) {
        // What is not yet taken to the front, and the connection read straight in after it.
        std::string& received = worker.received;
        std::memmove(received.data(), received.data() + worker.read_at,
                     worker.held - worker.read_at);
        worker.held -= worker.read_at;
        worker.read_at = 0;
        if (received.size() < worker.held + READ_BYTES) received.resize(worker.held + READ_BYTES);
        const ssize_t got = ::read(worker.connection, received.data() + worker.held,
                                   received.size() - worker.held);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        worker.held += static_cast<std::size_t>(got);
    }
    return true;
}

bool JudgingPool::take(std::string& path, FileVerdict& verdict) {
    if (!send_all()) return false;
    Worker& worker = workers_[oldest_worker_];
    oldest_worker_ = (oldest_worker_ + 1) % workers_.size();
    const std::size_t length = path_lengths_.front();
    path_lengths_.pop_front();
    path.assign(paths_, paths_at_, length);
    paths_at_ += length;
    // Those taken are let go once they are half the bytes held, a move of the rest now and then.
    if (paths_at_ * 2 >= paths_.size()) {
        paths_.erase(0, paths_at_);
        paths_at_ = 0;
    }
    worker.path_bytes -= sizeof(std::size_t) + path.size();
    std::size_t bytes = 0;
    if (!fill(worker, sizeof bytes)) return false;
    std::memcpy(&bytes, worker.received.data() + worker.read_at, sizeof bytes);
    worker.read_at += sizeof bytes;
    if (!fill(worker, bytes)) return false;
    const char* const at = worker.received.data() + worker.read_at;
    worker.read_at += bytes;
    return take_verdict(at, bytes, verdict);
}

}  // namespace dorb::backtest
