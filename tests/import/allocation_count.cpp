/*
 * Replaces the global new and delete operators with versions that count the bytes held and
 * remember the highest total. The operators all go through take, take_or_null and give, which
 * share three counters. A measurement calls reset_peak_allocation first, runs the code in question
 * and then reads peak_allocation. Memory taken straight from malloc is not counted.
 */
#include "allocation_count.h"

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace dorb::test {

namespace {

std::size_t held = 0;
std::size_t peak = 0;
// What was held at the last reset, subtracted from the peak.
std::size_t base = 0;

void* take_or_null(std::size_t size, std::size_t alignment) noexcept {
    // new must return a real pointer even for zero bytes, while malloc(0) may return null, which
    // take would report as out of memory.
    if (size == 0) size = 1;
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 *
    // 64 = 128. An alignment of 0 means no special request and goes to malloc.
    void* block =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(size)
            : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (block == nullptr) return nullptr;
    // Counts the usable size, not the requested one, so that give can subtract the same figure
    // without being told the size.
    held += ::malloc_usable_size(block);
    if (held > peak) peak = held;
    return block;
}

void* take(std::size_t size, std::size_t alignment = 0) {
    void* block = take_or_null(size, alignment);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void give(void* block) noexcept {
    if (block == nullptr) return;
    // Must come before free, since the size of a freed block can no longer be asked for.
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

// Every form of the global allocation functions, so that none of them bypasses the count.
using dorb::test::give;
using dorb::test::take;
using dorb::test::take_or_null;

void* operator new(std::size_t size) {
    return take(size);
}
void* operator new[](std::size_t size) {
    return take(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return take(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return take(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take_or_null(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take_or_null(size, 0);
}
void operator delete(void* block) noexcept {
    give(block);
}
void operator delete[](void* block) noexcept {
    give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    give(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    give(block);
}
