#include "allocation_count.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace dorb::test {

namespace {

std::size_t held = 0;
std::size_t peak = 0;
std::size_t base = 0;

void* take(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    held += ::malloc_usable_size(block);
    if (held > peak) peak = held;
    return block;
}

void give(void* block) noexcept {
    if (block == nullptr) return;
    held -= ::malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void reset_peak_allocation() {
    base = held;
    peak = held;
}

std::size_t peak_allocation() {
    return peak - base;
}

}  // namespace dorb::test

void* operator new(std::size_t size) {
    return dorb::test::take(size);
}
void* operator new[](std::size_t size) {
    return dorb::test::take(size);
}
void operator delete(void* block) noexcept {
    dorb::test::give(block);
}
void operator delete[](void* block) noexcept {
    dorb::test::give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    dorb::test::give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    dorb::test::give(block);
}
