#include "backtest/judging_pool.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The horses a race was priced for, after their count: none in most runs, which have no line.
template <typename Odds>
struct PricedHorses {
    Odds& odds;
    std::size_t bytes() const {
        return sizeof(PricedHorse) * static_cast<std::size_t>(odds.count);
    }
};

// Applies member to every member of the verdict and its outcome, in one order for the bytes
// sent and those read back; false as soon as one call is.
template <typename Verdict, typename Member>
bool each_member(Verdict& verdict, Member&& member) {
    auto& race = verdict.race;
    return member(verdict.status) && member(verdict.unreadable_line) &&
           member(verdict.half_with_past_races) && member(race.track) && member(race.date) &&
           member(race.race) && member(race.class_code) && member(race.distance) &&
           member(race.starters) && member(race.picks) && member(race.pick_count) &&
           member(race.winner_post) && member(race.winner_payoff) && member(race.favourite) &&
           member(race.top_jockey) && member(race.top_trainer) && member(race.race_payoffs) &&
           member(race.exotic_returns) && member(race.odds.pricing) && member(race.odds.count) &&
           member(PricedHorses<std::remove_reference_t<decltype((race.odds))>>{race.odds}) && member(race.fault);
}

template <typename T>
void put(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
constexpr bool is_priced_horses = false;
template <typename Odds>
constexpr bool is_priced_horses<PricedHorses<Odds>> = true;

// The verdict as bytes between processes of the one program, after their count, so that the
// run reads a whole verdict at once; a text as its length and bytes.
void put_verdict(std::string& out, const FileVerdict& verdict) {
    const std::size_t start = out.size();
    put(out, std::size_t{0});
    each_member(verdict, [&out](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
            put(out, value.size());
            out += value;
        } else if constexpr (is_priced_horses<Value>) {
            out.append(reinterpret_cast<const char*>(value.odds.horses.data()), value.bytes());
        } else {
            put(out, value);
        }
        return true;
    });
    const std::size_t bytes = out.size() - start - sizeof bytes;
    std::memcpy(out.data() + start, &bytes, sizeof bytes);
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
        put_verdict(out, *verdict);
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
    return paths_.size() < window() &&
           workers_[next_worker_].path_bytes + LONGEST_PATH_SENT <= PATH_BYTES_IN_FLIGHT;
}

void JudgingPool::give(const std::string& path) {
    Worker& worker = workers_[next_worker_];
    next_worker_ = (next_worker_ + 1) % workers_.size();
    worker.path_bytes += sizeof(std::size_t) + path.size();
    put(worker.unsent, path.size());
    worker.unsent += path;
    paths_.push_back(path);
}

bool JudgingPool::send_all() {
    bool sent = true;
    for (Worker& worker : workers_) {
        if (!write_all(worker.connection, worker.unsent)) sent = false;
        worker.unsent.clear();
    }
    return sent;
}

bool JudgingPool::fill(Worker& worker, std::size_t count) {
    char chunk[16384];
    while (worker.received.size() - worker.read_at < count) {
        worker.received.erase(0, worker.read_at);
        worker.read_at = 0;
        const ssize_t got = ::read(worker.connection, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        worker.received.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

bool JudgingPool::take(std::string& path, FileVerdict& verdict) {
    if (!send_all()) return false;
    Worker& worker = workers_[oldest_worker_];
    oldest_worker_ = (oldest_worker_ + 1) % workers_.size();
    path = std::move(paths_.front());
    paths_.pop_front();
    worker.path_bytes -= sizeof(std::size_t) + path.size();
    std::size_t bytes = 0;
    if (!fill(worker, sizeof bytes)) return false;
    std::memcpy(&bytes, worker.received.data() + worker.read_at, sizeof bytes);
    worker.read_at += sizeof bytes;
    if (!fill(worker, bytes)) return false;
    const char* at = worker.received.data() + worker.read_at;
    const char* const end = at + bytes;
    worker.read_at += bytes;
    const auto take_bytes = [&at, end](void* into, std::size_t length) {
        if (static_cast<std::size_t>(end - at) < length) return false;
        std::memcpy(into, at, length);
        at += length;
        return true;
    };
    return each_member(verdict, [&at, end, &take_bytes](auto&& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
            std::size_t length = 0;
            if (!take_bytes(&length, sizeof length) ||
                static_cast<std::size_t>(end - at) < length)
                return false;
            value.assign(at, length);
            at += length;
            return true;
        } else if constexpr (is_priced_horses<Value>) {
            if (value.odds.count < 0 || value.odds.count > card::ENTRY_SLOTS) return false;
            return take_bytes(value.odds.horses.data(), value.bytes());
        } else {
            return take_bytes(&value, sizeof value);
        }
    }) && at == end;
}

}  // namespace dorb::backtest
