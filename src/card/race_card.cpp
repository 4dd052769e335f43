#include "card/race_card.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "card/plain_integers.h"

namespace dorb::card {

RaceCard RACE_CARD;
ScreenLayout SCREEN_LAYOUT;

// A slot's columns lie a column apart, each at a distance known when the program is built: the
// loops over them are unrolled whole, a load and a store a column.
static_assert(ENTRY_COLUMNS <= 256);

void RaceCard::copy_entry(int32_t from, int32_t to) {
#pragma GCC unroll 256
    for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) cell(to, c) = cell(from, c);
}

void ENTRY_SCRATCHED(int32_t slot) {
#pragma GCC unroll 256
    for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) RACE_CARD.cell(slot, c) = MISSING;
    RACE_CARD.ENTRY_NAME(slot).clear();
    RACE_CARD.JOCKEY(slot).clear();
    RACE_CARD.TRAINER(slot).clear();
    RACE_CARD.POST_POSITION(slot) = slot;
    RACE_CARD.set_scratched(slot, true);
}

namespace {

// The card with nothing given: every slot as ENTRY_SCRATCHED leaves it.
constexpr RaceCard empty_card() {
    RaceCard card;
    card.race_result_amounts.fill(MISSING);
    card.entries.fill(MISSING);
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot) {
        card.entries[(schema::column_of(FieldId::POST_POSITION) - 1) * ENTRY_SLOTS + slot - 1] =
            slot;
        card.entries[(schema::column_of(FieldId::SCRATCHED) - 1) * ENTRY_SLOTS + slot - 1] = 1;
    }
    return card;
}

constexpr RaceCard EMPTY_CARD = empty_card();

constexpr std::size_t PIECE = 256;

// A copy in pieces of fixed size, each moved through wide registers: the library copies a block
// this large with a string instruction that costs a count per byte.
void copy_in_pieces(unsigned char* to, const unsigned char* from, std::size_t size) {
    std::size_t done = 0;
    for (; done + PIECE <= size; done += PIECE) std::memcpy(to + done, from + done, PIECE);
    std::memcpy(to + done, from + done, size - done);
}

// The entry table is the bulk of the card, and nothing given (every byte of -1) in all but two
// of its columns: stored at once rather than copied.
static_assert(offsetof(RaceCard, entries) + sizeof(RaceCard::entries) == sizeof(RaceCard));
static_assert(MISSING == -1);

#if defined(DORB_WIDE_VECTORS)
// Where the machine has them, a store of 32 bytes at a time: half the instructions of the pieces.
// The loop is kept a loop: as a call of the library's fill it would cost a count per byte.
[[gnu::target("avx2"), gnu::optimize("no-tree-loop-distribute-patterns")]] void fill_missing_wide(
    unsigned char* bytes, std::size_t size) {
    constexpr std::size_t VECTOR = sizeof(__m256i);
    const __m256i missing = _mm256_set1_epi8(-1);
    std::size_t done = 0;
#pragma GCC unroll 8
    for (; done + VECTOR <= size; done += VECTOR)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + done), missing);
    // The last bytes in one store overlapping those before.
    if (done != size)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + size - VECTOR), missing);
}
#endif

void fill_missing(decltype(RaceCard::entries)& cells) {
    constexpr std::size_t SIZE = sizeof cells;
    auto* const bytes = reinterpret_cast<unsigned char*>(cells.data());
#if defined(DORB_WIDE_VECTORS)
    static_assert(SIZE >= sizeof(__m256i));
    if (plain::WIDE) {
        fill_missing_wide(bytes, SIZE);
        return;
    }
#endif
    std::size_t done = 0;
    for (; done + PIECE <= SIZE; done += PIECE) std::memset(bytes + done, 0xFF, PIECE);
    std::memset(bytes + done, 0xFF, SIZE % PIECE);
}

// One column of the empty card's entry table.
void copy_empty_column(RaceCard& card, FieldId id) {
    const std::size_t first = static_cast<std::size_t>(schema::column_of(id) - 1) * ENTRY_SLOTS;
    std::memcpy(card.entries.data() + first, EMPTY_CARD.entries.data() + first,
                ENTRY_SLOTS * sizeof(int32_t));
}

}  // namespace

void DATA_INITIALIZATION(int32_t& status) {
    static_assert(std::is_trivially_copyable_v<RaceCard>);
    RaceCard& card = RACE_CARD;
    copy_in_pieces(reinterpret_cast<unsigned char*>(&card),
                   reinterpret_cast<const unsigned char*>(&EMPTY_CARD),
                   offsetof(RaceCard, entries));
    fill_missing(card.entries);
    copy_empty_column(card, FieldId::POST_POSITION);
    copy_empty_column(card, FieldId::SCRATCHED);
    status = 0;
}

}  // namespace dorb::card
