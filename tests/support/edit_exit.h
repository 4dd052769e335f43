#pragma once
// An editor's exit as the number the tests' tables give: the code of the key that ends an edit so.

#include <cstdint>

#include "fields/editing.h"

namespace dorb::test {

inline int32_t number(fields::EditExit exit) {
    return static_cast<int32_t>(exit);
}

}  // namespace dorb::test
