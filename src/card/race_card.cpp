#include "card/race_card.h"

#include <cstring>
#include <type_traits>

namespace dorb::card {

RaceCard RACE_CARD;
ScreenLayout SCREEN_LAYOUT;

// A slot's columns lie a column apart: nine of them a round, so that the loop's own count does
// not cost more than the copy.
void RaceCard::copy_entry(int32_t from, int32_t to) {
#pragma GCC unroll 9
    for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) cell(to, c) = cell(from, c);
}

void ENTRY_SCRATCHED(int32_t slot) {
#pragma GCC unroll 9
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

// A copy of the whole card in pieces of fixed size, each moved through wide registers: the library
// copies a block this large with a string instruction that costs a count per byte.
void copy_card(RaceCard& to, const RaceCard& from) {
    static_assert(std::is_trivially_copyable_v<RaceCard>);
    constexpr std::size_t PIECE = 256;
    auto* const into = reinterpret_cast<unsigned char*>(&to);
    const auto* const source = reinterpret_cast<const unsigned char*>(&from);
    std::size_t done = 0;
    for (; done + PIECE <= sizeof(RaceCard); done += PIECE)
        std::memcpy(into + done, source + done, PIECE);
    std::memcpy(into + done, source + done, sizeof(RaceCard) - done);
}

}  // namespace

void DATA_INITIALIZATION(int32_t& status) {
    copy_card(RACE_CARD, EMPTY_CARD);
    status = 0;
}

}  // namespace dorb::card
