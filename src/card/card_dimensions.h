#pragma once
// The sizes fixed when the program is built, and the value that stands for "not known".

#include <bit>
#include <cstddef>
#include <cstdint>

namespace dorb::card {

inline constexpr int32_t ENTRY_SLOTS = 20;
inline constexpr int32_t PACELINES = 10;
inline constexpr int32_t RECORD_YEARS = 2;
inline constexpr int32_t RESULT_AMOUNTS = 3;
inline constexpr std::size_t NAME_LENGTH = 18;
inline constexpr std::size_t TRACK_LENGTH = 3;
// A jockey's or trainer's name, "Last, First M".
inline constexpr std::size_t PERSON_NAME_LENGTH = 24;

inline constexpr int32_t MISSING = -1;
inline constexpr float MISSING_REAL = std::bit_cast<float>(0xFEFFFFFFu);

}  // namespace dorb::card
