#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/key_codes.h"

namespace dorb::console {
namespace {

// Feeds the bytes at once, then lets the escape delay run out; returns every key decoded.
std::vector<int32_t> decode(std::string_view bytes, KeyDecoder& decoder) {
    std::vector<int32_t> keys;
    int32_t key = 0;
    for (char c : bytes) {
        decoder.feed(static_cast<unsigned char>(c));
        while (decoder.next_key(key)) keys.push_back(key);
    }
    decoder.elapse(KeyDecoder::ESCAPE_DELAY_MS);
    while (decoder.next_key(key)) keys.push_back(key);
    return keys;
}

std::vector<int32_t> decode(std::string_view bytes) {
    KeyDecoder decoder;
    return decode(bytes, decoder);
}

struct Case {
    const char* bytes;
    std::vector<int32_t> keys;
};

TEST(KeyDecoder, DecodesEveryKnownSequence) {
    const Case cases[] = {
        {"\x1B[A", {key::UP}},
        {"\x1B[B", {key::DOWN}},
        {"\x1B[C", {key::RIGHT}},
        {"\x1B[D", {key::LEFT}},
        {"\x1BOA", {key::UP}},
        {"\x1BOB", {key::DOWN}},
        {"\x1BOC", {key::RIGHT}},
        {"\x1BOD", {key::LEFT}},
        {"\x1B[H", {key::HOME}},
        {"\x1BOH", {key::HOME}},
        {"\x1B[1~", {key::HOME}},
        {"\x1B[7~", {key::HOME}},
        {"\x1B[F", {key::END}},
        {"\x1BOF", {key::END}},
        {"\x1B[4~", {key::END}},
        {"\x1B[8~", {key::END}},
        {"\x1B[2~", {key::INSERT}},
        {"\x1B[3~", {key::DELETE}},
        {"\x1B[5~", {key::PAGE_UP}},
        {"\x1B[6~", {key::PAGE_DOWN}},
        {"\x1B[Z", {key::SHIFT_TAB}},
        {"\x1BOP", {1059}},
        {"\x1BOQ", {1060}},
        {"\x1BOR", {1061}},
        {"\x1BOS", {1062}},
        {"\x1B[11~", {1059}},
        {"\x1B[12~", {1060}},
        {"\x1B[13~", {1061}},
        {"\x1B[14~", {1062}},
        {"\x1B[15~", {1063}},
        {"\x1B[17~", {1064}},
        {"\x1B[18~", {1065}},
        {"\x1B[19~", {1066}},
        {"\x1B[20~", {1067}},
        {"\x1B[21~", {key::F10}},
        {"\x1B[[A", {1059}},  // Linux console
        {"\x1B[[E", {1063}},
        {"\x1B"
         "c",
         {key::ALT_C}},
        {"\x1B"
         "C",
         {key::ALT_C}},
        {"\x1Bq", {1016}},
        {"\x1Bm", {1050}},
        {"\x1Bz", {1044}},
        {"\x1BO", {1024}},  // ESC O alone is Alt-O
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, PlainBytes) {
    const Case cases[] = {
        {"A", {65}},
        {"?", {key::HELP}},
        {"\t", {key::TAB}},
        {"\r", {key::ENTER}},
        {"\n", {key::ENTER}},
        {"\x7F", {key::BACKSPACE}},
        {"\b", {key::BACKSPACE}},
        {"\x03", {3}},             // Ctrl-C is a key like any other
        {"\xC2\xBD", {171}},       // one-half sign
        {"\xC3\xA9", {130}},       // e acute
        {"\xE2\x94\x80", {0xC4}},  // box horizontal
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
    EXPECT_EQ(decode(std::string_view("\0", 1)), std::vector<int32_t>{0});
}

TEST(KeyDecoder, ModifiedKeysDecodeAsThePlainKey) {
    const Case cases[] = {
        {"\x1B[1;5A", {key::UP}}, {"\x1B[1;2D", {key::LEFT}}, {"\x1B[3;5~", {key::DELETE}},
        {"\x1B[1;2P", {key::F1}}, {"\x1B[15;3~", {1063}},     {"\x1B[1;5H", {key::HOME}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, UnknownSequencesAreConsumedWhole) {
    const Case cases[] = {
        {"\x1B[99~x", {'x'}},    // no such key
        {"\x1B[200~y", {'y'}},   // bracketed paste start
        {"\x1B[?1;2cz", {'z'}},  // a device attribute report
        {"\x1B[1 qw", {'w'}},    // intermediate byte
        {"\x1BOMa", {'a'}},      // keypad Enter in application mode
        {"\x1B"
         "1b",
         {'b'}},  // ESC and a digit
        {"\x1B[12345678901234~c", {'c'}},
        {"\x1B[[Zd", {'d'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, AByteThatBreaksOffASequenceStartsTheNextKey) {
    const Case cases[] = {
        {"\x1B[1\r", {key::ENTER}},
        {"\x1B[\x1B[A", {key::UP}},
        {"\x1BO\x1B[B", {key::DOWN}},
        {"\x1B\r", {key::ESCAPE, key::ENTER}},
        {"\x1B\x1B[C", {key::ESCAPE, key::RIGHT}},
        {"\x1B\x7F", {key::ESCAPE, key::BACKSPACE}},
        {"\x1B\xC2\xBD", {key::ESCAPE, 171}},
        {"\xC2"
         "A",
         {'A'}},
        {"\xE2\x94"
         "\x1B[D",
         {key::LEFT}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
}

TEST(KeyDecoder, LoneEscapeWaitsFiftyMilliseconds) {
    KeyDecoder decoder;
    int32_t key = 0;
    EXPECT_EQ(decoder.feed(0x1B), KeyDecoder::Answer::partial);
    EXPECT_EQ(decoder.elapse(49), KeyDecoder::Answer::partial);
    EXPECT_FALSE(decoder.next_key(key));
    EXPECT_EQ(decoder.elapse(1), KeyDecoder::Answer::complete);
    ASSERT_TRUE(decoder.next_key(key));
    EXPECT_EQ(key, key::ESCAPE);
    EXPECT_FALSE(decoder.in_sequence());

    // Time restarts with every byte: ESC, 49 ms, '[', 49 ms, 'A' is still Up.
    decoder.feed(0x1B);
    decoder.elapse(49);
    decoder.feed('[');
    EXPECT_EQ(decoder.elapse(49), KeyDecoder::Answer::partial);
    EXPECT_EQ(decoder.feed('A'), KeyDecoder::Answer::complete);
    ASSERT_TRUE(decoder.next_key(key));
    EXPECT_EQ(key, key::UP);

    // An unfinished sequence that times out is dropped.
    decoder.feed(0x1B);
    decoder.feed('[');
    decoder.feed('1');
    EXPECT_EQ(decoder.elapse(50), KeyDecoder::Answer::invalid);
    EXPECT_FALSE(decoder.next_key(key));
    EXPECT_FALSE(decoder.in_sequence());
}

TEST(KeyDecoder, ALatin1TerminalSendsOneByteACharacter) {
    KeyDecoder decoder;
    decoder.take_latin1(true);
    const struct {
        unsigned char byte;
        KeyDecoder::Answer answer;
        int32_t key;
    } cases[] = {
        {0xE9, KeyDecoder::Answer::complete, 0x82},  // e acute
        {0xBD, KeyDecoder::Answer::complete, 0xAB},  // one-half sign
        {'a', KeyDecoder::Answer::complete, 'a'},
        {0xC3, KeyDecoder::Answer::refused, 0},  // A tilde: not in the code page
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decoder.feed(c.byte), c.answer) << int(c.byte);
        int32_t key = 0;
        if (c.answer == KeyDecoder::Answer::complete) {
            ASSERT_TRUE(decoder.next_key(key));
            EXPECT_EQ(key, c.key) << int(c.byte);
        }
    }
}

TEST(KeyDecoder, CharactersWithoutACodePageFormAreRefused) {
    KeyDecoder decoder;
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(decoder.feed(euro[0]), KeyDecoder::Answer::partial);
    EXPECT_EQ(decoder.feed(euro[1]), KeyDecoder::Answer::partial);
    EXPECT_EQ(decoder.feed(euro[2]), KeyDecoder::Answer::refused);
    for (unsigned char stray : {0x80, 0xBF, 0xC0, 0xF5, 0xFF})
        EXPECT_EQ(decoder.feed(stray), KeyDecoder::Answer::refused) << int(stray);
    // An overlong form of 'A' is not 'A'.
    decoder.feed(0xC1);
    EXPECT_EQ(decoder.feed(0x81), KeyDecoder::Answer::refused);
    EXPECT_EQ(decode("\xE0\x81\x81"), std::vector<int32_t>{});
    EXPECT_EQ(decode("\xE0\x82\xBD"), std::vector<int32_t>{});  // one-half sign, overlong
    int32_t key = 0;
    EXPECT_FALSE(decoder.next_key(key));
}

}  // namespace
}  // namespace dorb::console
