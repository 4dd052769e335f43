#pragma once
// The layout the prediction's listing pages share with the odds page that follows them: a title,
// a heading and twelve lines a page, in bold colours.

#include <cstdint>

#include "console/colour.h"

namespace dorb::screens::listing_page {

inline constexpr int32_t BOLD = console::attribute::BOLD_ON;
inline constexpr int32_t SAME = console::colour::NO_CHANGE;

inline constexpr int32_t TITLE_ROW = 5;
inline constexpr int32_t HEADING_ROW = 8;
inline constexpr int32_t FIRST_LIST_ROW = 10;
inline constexpr int32_t LAST_LIST_ROW = 21;
inline constexpr int32_t LINES_PER_PAGE = LAST_LIST_ROW - FIRST_LIST_ROW + 1;

}  // namespace dorb::screens::listing_page
