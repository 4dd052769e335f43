// Jockeys' and trainers' names in the card's one form, from a chart's parts and a card's text.

#include "card/person_name.h"

#include <gtest/gtest.h>

namespace dorb::card {
namespace {

TEST(PersonName, FromParts) {
    const struct {
        const char* last;
        const char* first;
        const char* middle;
        const char* name;
    } cases[] = {
        {"VELAZQUEZ", "JOHN", "ROBERT", "Velazquez, John R"},
        {"velazquez", "john", "r.", "Velazquez, John R"},
        {"  Ortiz ", " Jose  Luis ", "", "Ortiz, Jose Luis"},
        {"O'NEILL", "DOUG", "F", "O'Neill, Doug F"},
        {"SMITH-JONES", "MARY", "", "Smith-Jones, Mary"},
        {"Baffert", "", "", "Baffert"},
        {"", "", "", ""},
        // Bytes beyond ASCII stay as they are; control characters part words.
        {"M\xdcLLER", "ANN\x1b[2J", "", "M\xdcller, Ann [2j"},
        // Cut to the card's 24 characters.
        {"Featherstonehaugh-Smythe", "Alexander", "B", "Featherstonehaugh-Smythe"},
        {"Castellano", "Javier Alejandro", "", "Castellano, Javier Aleja"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(person_name(c.last, c.first, c.middle), PersonName(c.name)) << c.last;
}

TEST(PersonName, FromACardsText) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"VELAZQUEZ JOHN R", "Velazquez, John R"},
        {"Velazquez John R.", "Velazquez, John R"},
        {"VELAZQUEZ, JOHN R", "Velazquez, John R"},
        {"ORTIZ JOSE LUIS", "Ortiz, Jose Luis"},
        {"Pletcher Todd A", "Pletcher, Todd A"},
        {"BAFFERT BOB", "Baffert, Bob"},
        {"  ASMUSSEN   STEVEN M  ", "Asmussen, Steven M"},
        {"ROSARIO", "Rosario"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(person_name_from_card(c.text), PersonName(c.name)) << c.text;
}

}  // namespace
}  // namespace dorb::card
