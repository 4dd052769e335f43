#include "backtest/race_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "card/race_file.h"

namespace dorb::backtest {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view CANNOT_READ_FOLDER = "cannot read the folder";
constexpr std::string_view NOT_REGULAR = "not a regular file";

// The path of an entry of the folder, as the folder's path names it, made in path.
void make_path_in(const std::string& folder, std::string_view name, std::string& path) {
    path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

std::string path_in(const std::string& folder, std::string_view name) {
    std::string path;
    make_path_in(folder, name, path);
    return path;
}

constexpr std::size_t NAME_FIRST_BYTES = 8;
static_assert(card::RACE_FILE_NAME_LENGTH == NAME_FIRST_BYTES + 3);

enum class EntryKind { other, folder, race_file, not_regular };

// What an entry of a folder is to the walk. The type comes with the listing for most entries;
// only links, and entries of a file system that does not say, are looked up. A folder reached
// through a link is not walked, so that a link cannot lead the walk round in a circle; a link
// that leads nowhere is read as a race file and named when it cannot be opened.
EntryKind kind_of(const std::string& folder, const dirent& entry) {
    unsigned char type = entry.d_type;
    // The common case first: a regular file or a folder the listing names as such.
    if (type == DT_DIR) return EntryKind::folder;
    if (type == DT_REG) return is_race_file_name(entry.d_name) ? EntryKind::race_file
                                                                 : EntryKind::other;
    struct stat status {};
    const std::string path = path_in(folder, entry.d_name);
    if (type == DT_UNKNOWN) {
        if (::lstat(path.c_str(), &status) != 0) return EntryKind::other;
        type = S_ISDIR(status.st_mode)   ? DT_DIR
               : S_ISLNK(status.st_mode) ? DT_LNK
               : S_ISREG(status.st_mode) ? DT_REG
                                         : DT_FIFO;
    }
    if (type == DT_DIR) return EntryKind::folder;
    if (!is_race_file_name(entry.d_name)) {
        return EntryKind::other;
    }
    if (type == DT_REG) return EntryKind::race_file;
    if (type != DT_LNK) return EntryKind::not_regular;
    if (::stat(path.c_str(), &status) != 0) return EntryKind::race_file;
    if (S_ISDIR(status.st_mode)) return EntryKind::other;
    return S_ISREG(status.st_mode) ? EntryKind::race_file : EntryKind::not_regular;
}

// Calls take(name, kind) for each entry of the folder in the order of its listing; false
// when the folder could not be read to its end.
template <typename Take>
bool list_folder(const std::string& folder, Take&& take) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (!entry) return errno == 0;
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        take(name, kind_of(folder, *entry));
    }
}

void survey_folder(const std::string& folder, std::vector<PassedOver>& passed_over,
                   std::size_t& files) {
    std::vector<std::string> subfolders;
    const bool read = list_folder(folder, [&](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::folder) subfolders.push_back(path_in(folder, name));
        if (kind == EntryKind::race_file) ++files;
        if (kind == EntryKind::not_regular)
            passed_over.push_back({path_in(folder, name), NOT_REGULAR});
    });
    if (!read) passed_over.push_back({folder, CANNOT_READ_FOLDER});
    for (const std::string& subfolder : subfolders) survey_folder(subfolder, passed_over, files);
}

}  // namespace

bool is_race_file_name(std::string_view name) {
    if (name.size() != card::RACE_FILE_NAME_LENGTH || name[8] != '.') return false;
    // What each byte may be in a name, looked up rather than compared: every entry of every
    // folder walked is asked, twice.
    enum : uint8_t { TRACK = 1, DIGIT = 2 };
    static constexpr std::array<uint8_t, 256> kinds = [] {
        std::array<uint8_t, 256> made{};
        for (int c = '!'; c <= '~'; ++c)
            if (c != '.' && c != '/') made[static_cast<std::size_t>(c)] = TRACK;
        for (int c = '0'; c <= '9'; ++c) made[static_cast<std::size_t>(c)] |= DIGIT;
        return made;
    }();
    const auto kind = [name](std::size_t p) { return kinds[static_cast<unsigned char>(name[p])]; };
    return (kind(0) & kind(1) & kind(2) & TRACK) != 0 &&
           (kind(3) & kind(4) & kind(5) & kind(6) & kind(7) & kind(9) & kind(10) & DIGIT) != 0;
}

void survey_race_files(const std::vector<std::string>& paths, std::vector<PassedOver>& passed_over,
                       std::size_t& files) {
    files = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (fs::is_directory(status))
            survey_folder(path, passed_over, files);
        else if (fs::exists(status) && !fs::is_regular_file(status))
            passed_over.push_back({path, NOT_REGULAR});
        else
            ++files;
    }
}

std::size_t RaceFileWalk::new_listed() {
    listed_.emplace_back();
    return listed_.size() - 1;
}

void RaceFileWalk::enter(std::string folder, std::size_t listed) {
    Folder entered{std::move(folder), {}, {}, {}, listed, 0, 0};
    // The survey's account is kept here too (the walk never lets go of listed_): the subfolders
    // in the listing's order, and what the survey passes over.
    std::vector<PassedOver> passed_over;
    std::size_t subfolders = 0;
    const bool read = list_folder(entered.path, [&](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::folder) {
            entered.subfolders.push_back(std::string(name) + '/');
            ++subfolders;
        }
        if (kind == EntryKind::not_regular)
            passed_over.push_back({path_in(entered.path, name), NOT_REGULAR});
        if (kind != EntryKind::race_file) return;
        ++files_;
        RaceFileName& file = entered.files.emplace_back();
        for (std::size_t p = 0; p < NAME_FIRST_BYTES; ++p)
            file.first = file.first << 8 | static_cast<unsigned char>(name[p]);
        for (std::size_t p = NAME_FIRST_BYTES; p < name.size(); ++p)
            file.last = file.last << 8 | static_cast<unsigned char>(name[p]);
    });
    if (!read) passed_over.push_back({entered.path, CANNOT_READ_FOLDER});
    std::sort(entered.files.begin(), entered.files.end());
    // The subfolders sorted, each knowing its place in the listing.
    std::vector<std::size_t> order(subfolders);
    for (std::size_t n = 0; n < order.size(); ++n) order[n] = n;
    std::sort(order.begin(), order.end(), [&entered](std::size_t a, std::size_t b) {
        return entered.subfolders[a] < entered.subfolders[b];
    });
    std::vector<std::string> sorted(subfolders);
    entered.listing_places.resize(subfolders);
    for (std::size_t n = 0; n < order.size(); ++n) {
        sorted[n] = std::move(entered.subfolders[order[n]]);
        entered.listing_places[n] = order[n];
    }
    entered.subfolders = std::move(sorted);
    Listed& account = listed_[listed];
    account.passed_over = std::move(passed_over);
    account.subfolders.assign(subfolders, NOT_LISTED);
    folders_.push_back(std::move(entered));
    note_if_listed_all();
}

bool RaceFileWalk::next(std::string& path) {
    for (;;) {
        if (folders_.empty()) {
            if (next_path_ == paths_.size()) return false;
            const std::string& named = paths_[next_path_++];
            std::error_code error;
            const fs::file_status status = fs::status(named, error);
            if (fs::is_directory(status)) {
                const std::size_t listed = new_listed();
                named_.push_back({listed, {}});
                enter(named, listed);
                continue;
            }
            if (fs::exists(status) && !fs::is_regular_file(status)) {
                named_.push_back({NOT_LISTED, {named, NOT_REGULAR}});
                note_if_listed_all();
                continue;
            }
            ++files_;
            note_if_listed_all();
            path = named;
            return true;
        }
        Folder& folder = folders_.back();
        const bool files_left = folder.next_file < folder.files.size();
        const bool subfolders_left = folder.next_subfolder < folder.subfolders.size();
        if (!files_left && !subfolders_left) {
            folders_.pop_back();
            continue;
        }
        std::array<char, card::RACE_FILE_NAME_LENGTH> name{};
        if (files_left) {
            const RaceFileName& held = folder.files[folder.next_file];
            for (std::size_t p = 0; p < NAME_FIRST_BYTES; ++p)
                name[p] = static_cast<char>(held.first >> (8 * (NAME_FIRST_BYTES - 1 - p)));
            for (std::size_t p = NAME_FIRST_BYTES; p < name.size(); ++p)
                name[p] = static_cast<char>(held.last >> (8 * (name.size() - 1 - p)));
        }
        const std::string_view file =
            files_left ? std::string_view(name.data(), name.size()) : std::string_view();
        if (subfolders_left && (!files_left || folder.subfolders[folder.next_subfolder] < file)) {
            const std::size_t place = folder.listing_places[folder.next_subfolder];
            const std::string& subfolder = folder.subfolders[folder.next_subfolder++];
            const std::size_t listed = new_listed();
            listed_[folder.listed].subfolders[place] = listed;
            // The reference into folders_ is not used once the subfolder is entered.
            enter(path_in(folder.path, std::string_view(subfolder).substr(0, subfolder.size() - 1)),
                  listed);
            continue;
        }
        ++folder.next_file;
        make_path_in(folder.path, file, path);
        return true;
    }
}

void RaceFileWalk::note_if_listed_all() {
    if (next_path_ == paths_.size() &&
        std::all_of(folders_.begin(), folders_.end(), [](const Folder& folder) {
            return folder.next_subfolder == folder.subfolders.size();
        }))
        listed_all_.store(true, std::memory_order_release);
}

void RaceFileWalk::add_survey_of(std::size_t listed, std::vector<PassedOver>& passed_over) const {
    const Listed& folder = listed_[listed];
    passed_over.insert(passed_over.end(), folder.passed_over.begin(), folder.passed_over.end());
    for (const std::size_t subfolder : folder.subfolders) add_survey_of(subfolder, passed_over);
}

void RaceFileWalk::surveyed(std::vector<PassedOver>& passed_over, std::size_t& files) const {
    for (const Named& named : named_) {
        if (named.folder == NOT_LISTED)
            passed_over.push_back(named.passed_over);
        else
            add_survey_of(named.folder, passed_over);
    }
    files = files_;
}

}  // namespace dorb::backtest
