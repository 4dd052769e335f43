#pragma once
// The list a folder keeps of the race files dorb-results made there from charts alone, each with
// a checksum of the file as it was last written by dorb-results. A listed file whose bytes still
// give its checksum holds nothing of the user's, so it may be made again from the charts; any
// other file is the user's (imported, keyed, or changed since) and is never replaced.

#include <cstdint>
#include <map>
#include <string>

namespace dorb::results {

inline constexpr const char* CREATED_FILES_LIST = "DORB.created";

class CreatedFiles {
  public:
    // Reads the folder's list; none there is an empty one, and a line that names no file with
    // its checksum is dropped.
    explicit CreatedFiles(const std::string& directory);

    // The race file (named without its folder) is listed and is as dorb-results last wrote it.
    bool unchanged(const std::string& name) const;
    // dorb-results has just written the file: its checksum as it now is goes in the list.
    void written(const std::string& name);
    // The file is the user's: it leaves the list.
    void forget(const std::string& name);
    // Replaces the list whole when it changed; false when it could not be written.
    bool save();

  private:
    std::string path_of(const std::string& name) const;

    std::string directory_;
    std::map<std::string, uint64_t> checksums_;
    bool changed_ = false;
};

}  // namespace dorb::results
