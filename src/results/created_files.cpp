/*
 * Keeps a folder's list of race files with their checksums, so that a file changed since it was
 * written can be told from one that was not. The constructor loads the list into a map, written
 * and forget change the map and mark it as changed, and save writes it back only when so marked.
 * Without a call to save, the changes stay in memory.
 */
#include "results/created_files.h"

#include <cinttypes>
#include <cstdio>
#include <optional>
#include <sstream>

#include "card/race_file.h"
#include "util/file_units.h"
#include "util/whole_file.h"

namespace dorb::results {

namespace {

// Far more than a race file or the list of a lifetime of races holds.
constexpr std::size_t LARGEST_FILE = 16u << 20;
constexpr const char* HEADING =
    "# dorb-results: race files made from charts, each with a checksum of it as written";

// 64-bit FNV-1a: a change to the file, not a forgery, is what it must tell.
uint64_t checksum_of(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        // The cast keeps a byte above 0x7F from being sign-extended into the upper bits. A
        // different result here would make every listed file look changed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

std::optional<uint64_t> checksum_of_file(const std::string& path) {
    std::string bytes;
    if (util::read_whole_file(path.c_str(), LARGEST_FILE, bytes) != util::WholeFileStatus::ok)
        return std::nullopt;
    return checksum_of(bytes);
}

}  // namespace

CreatedFiles::CreatedFiles(const std::string& directory) : directory_(directory) {
    std::string bytes;
    if (util::read_whole_file(path_of(CREATED_FILES_LIST).c_str(), LARGEST_FILE, bytes) !=
        util::WholeFileStatus::ok)
        return;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        char name[card::RACE_FILE_NAME_LENGTH + 1];
        uint64_t checksum = 0;
        char rest = 0;
        // A result of 2 means nothing follows the checksum. The heading gives 3 and is dropped:
        // "#" as the name, the hex digit "d", then "o" as the rest.
        if (std::sscanf(line.c_str(), "%11s %16" SCNx64 " %c", name, &checksum, &rest) == 2 &&
            line.size() == card::RACE_FILE_NAME_LENGTH + 17)
            checksums_[name] = checksum;
    }
}

std::string CreatedFiles::path_of(const std::string& name) const {
    // Both "races" and "races/" lead to the same path, and an empty directory leaves the bare
    // name.
    return directory_.empty() ? name : directory_ + (directory_.back() == '/' ? "" : "/") + name;
}

bool CreatedFiles::unchanged(const std::string& name) const {
    const auto listed = checksums_.find(name);
    // A file that cannot be read yields no checksum, which equals no listed value, so it does not
    // count as unchanged.
    return listed != checksums_.end() && checksum_of_file(path_of(name)) == listed->second;
}

void CreatedFiles::written(const std::string& name) {
    // The checksum comes from the bytes on disk, so the file must be completely written before
    // this call.
    const std::optional<uint64_t> checksum = checksum_of_file(path_of(name));
    if (!checksum) {
        forget(name);
        return;
    }
    checksums_[name] = *checksum;
    changed_ = true;
}

void CreatedFiles::forget(const std::string& name) {
    if (checksums_.erase(name) > 0) changed_ = true;
}

bool CreatedFiles::save() {
    if (!changed_) return true;
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    const std::string path = path_of(CREATED_FILES_LIST);
    if (util::open_file(unit, std::string_view(path), util::FileMode::write_replace) !=
        util::IoStatus::ok)
        return false;
    bool ok = util::write_record(unit, std::string_view(HEADING)) == util::IoStatus::ok;
    for (const auto& [name, checksum] : checksums_) {
        char line[64];
        // Zero padding gives the full 16 digits that the constructor's length check requires: 0x1a
        // is written as 000000000000001a.
        std::snprintf(line, sizeof line, "%s %016" PRIx64, name.c_str(), checksum);
        ok = ok && util::write_record(unit, std::string_view(line)) == util::IoStatus::ok;
    }
    // A list not wholly written is not put in place of the old one.
    ok = util::close_file(unit, !ok) == util::IoStatus::ok && ok;
    // After a failure the mark stays set, so a later save tries again.
    if (ok) changed_ = false;
    return ok;
}

}  // namespace dorb::results
