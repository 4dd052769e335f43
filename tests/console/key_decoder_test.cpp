/*
 * Feeds bytes to KeyDecoder and checks the keys that come out, with the passing of time given as a
 * number of milliseconds instead of being measured. feed takes one byte and answers whether a key
 * is complete, still partial or refused; finished keys wait in the decoder until next_key takes
 * them. elapse settles a sequence that has had no further byte for 50 ms, either as a key or by
 * dropping it. The table tests go through decode and look at the keys alone, while the later ones
 * drive the decoder step by step and check its answers.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/key_codes.h"

namespace dorb::console {
namespace {

// Feeds the bytes at once, then lets the escape delay run out; returns every key decoded.
std::vector<Key> decode(std::string_view bytes, KeyDecoder& decoder) {
    std::vector<Key> keys;
    Key key = Key::NONE;
    for (char c : bytes) {
        // The cast keeps bytes such as 0xC2 from turning negative where char is signed. The keys
        // are drained in a loop because one byte can finish two: the return in ESC CR releases
        // Escape and then Enter.
        decoder.feed(static_cast<unsigned char>(c));
        while (decoder.next_key(key)) keys.push_back(key);
    }
    // Without this wait a lone ESC would stay pending, and so would ESC O, which could still grow
    // into ESC O A.
    decoder.elapse(KeyDecoder::ESCAPE_DELAY_MS);
    while (decoder.next_key(key)) keys.push_back(key);
    return keys;
}

std::vector<Key> decode(std::string_view bytes) {
    // A new decoder for each call, so an unfinished sequence cannot leak into the next case.
    KeyDecoder decoder;
    return decode(bytes, decoder);
}

struct Case {
    // Ends at the first zero byte, so the key with code 0 cannot be put in a table and is tested
    // apart.
    const char* bytes;
    std::vector<Key> keys;
};

TEST(KeyDecoder, DecodesEveryKnownSequence) {
    // Terminals differ in what they send, so one key has several forms: Home alone has five here.
    // The numbers before the tilde have gaps: 15 gives 1063 and 17 gives 1064, with no 16. The
    // literals for Alt-C are split because "\x1Bc" would be read as one longer hex escape.
    const Case cases[] = {
        {"\x1B[A", {Key::UP}},
        {"\x1B[B", {Key::DOWN}},
        {"\x1B[C", {Key::RIGHT}},
        {"\x1B[D", {Key::LEFT}},
        {"\x1BOA", {Key::UP}},
        {"\x1BOB", {Key::DOWN}},
        {"\x1BOC", {Key::RIGHT}},
        {"\x1BOD", {Key::LEFT}},
        {"\x1B[H", {Key::HOME}},
        {"\x1BOH", {Key::HOME}},
        {"\x1B[1~", {Key::HOME}},
        {"\x1B[7~", {Key::HOME}},
        {"\x1B[F", {Key::END}},
        {"\x1BOF", {Key::END}},
        {"\x1B[4~", {Key::END}},
        {"\x1B[8~", {Key::END}},
        {"\x1B[2~", {Key::INSERT}},
        {"\x1B[3~", {Key::DELETE}},
        {"\x1B[5~", {Key::PAGE_UP}},
        {"\x1B[6~", {Key::PAGE_DOWN}},
        {"\x1B[Z", {Key::SHIFT_TAB}},
        {"\x1BOP", {Key{1059}}},
        {"\x1BOQ", {Key{1060}}},
        {"\x1BOR", {Key{1061}}},
        {"\x1BOS", {Key{1062}}},
        {"\x1B[11~", {Key{1059}}},
        {"\x1B[12~", {Key{1060}}},
        {"\x1B[13~", {Key{1061}}},
        {"\x1B[14~", {Key{1062}}},
        {"\x1B[15~", {Key{1063}}},
        {"\x1B[17~", {Key{1064}}},
        {"\x1B[18~", {Key{1065}}},
        {"\x1B[19~", {Key{1066}}},
        {"\x1B[20~", {Key{1067}}},
        {"\x1B[21~", {Key::F10}},
        {"\x1B[[A", {Key{1059}}},  // Linux console
        {"\x1B[[E", {Key{1063}}},
        {"\x1B"
         "c",
         {Key::ALT_C}},
        {"\x1B"
         "C",
         {Key::ALT_C}},
        {"\x1Bq", {Key{1016}}},
        {"\x1Bm", {Key{1050}}},
        {"\x1Bz", {Key{1044}}},
        {"\x1BO", {Key{1024}}},  // ESC O alone is Alt-O
    };
    // The + 1 leaves the ESC out of the failure message; each case starts with one.
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, PlainBytes) {
    // Characters beyond ASCII arrive as UTF-8 and leave as their code page value: C2 BD is U+00BD
    // and becomes 171, E2 94 80 is U+2500 and becomes 0xC4.
    const Case cases[] = {
        {"A", {Key{65}}},
        {"?", {Key::HELP}},
        {"\t", {Key::TAB}},
        {"\r", {Key::ENTER}},
        {"\n", {Key::ENTER}},
        {"\x7F", {Key::BACKSPACE}},
        {"\b", {Key::BACKSPACE}},
        {"\x03", {Key{3}}},             // Ctrl-C is a key like any other
        {"\xC2\xBD", {Key{171}}},       // one-half sign
        {"\xC3\xA9", {Key{130}}},       // e acute
        {"\xE2\x94\x80", {Key{0xC4}}},  // box horizontal
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
    // The explicit length is what carries the zero byte in; a plain literal would count as empty.
    EXPECT_EQ(decode(std::string_view("\0", 1)), std::vector<Key>{Key{0}});
}

TEST(KeyDecoder, ModifiedKeysDecodeAsThePlainKey) {
    // The number after the semicolon is the modifier and is ignored: in 1;5A the final letter
    // decides, in 3;5~ the first number does.
    const Case cases[] = {
        {"\x1B[1;5A", {Key::UP}}, {"\x1B[1;2D", {Key::LEFT}},  {"\x1B[3;5~", {Key::DELETE}},
        {"\x1B[1;2P", {Key::F1}}, {"\x1B[15;3~", {Key{1063}}}, {"\x1B[1;5H", {Key::HOME}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, UnknownSequencesAreConsumedWhole) {
    // The letter at the end of each case shows that the sequence was taken up to its final byte
    // and no further. In ESC [ 1 space q w the space is still inside the sequence, q ends it and w
    // is a key. The 14-digit number does not fit in 32 bits and must not wrap round to a known
    // key.
    const Case cases[] = {
        {"\x1B[99~x", {Key{'x'}}},    // no such key
        {"\x1B[200~y", {Key{'y'}}},   // bracketed paste start
        {"\x1B[?1;2cz", {Key{'z'}}},  // a device attribute report
        {"\x1B[1 qw", {Key{'w'}}},    // intermediate byte
        {"\x1BOMa", {Key{'a'}}},      // keypad Enter in application mode
        {"\x1B"
         "1b",
         {Key{'b'}}},  // ESC and a digit
        {"\x1B[12345678901234~c", {Key{'c'}}},
        {"\x1B[[Zd", {Key{'d'}}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes + 1;
}

TEST(KeyDecoder, AByteThatBreaksOffASequenceStartsTheNextKey) {
    // The breaking byte is never lost. What came before it is dropped if it was ESC [, ESC O or
    // part of a character, but a bare ESC is a key in its own right and is delivered first.
    const Case cases[] = {
        {"\x1B[1\r", {Key::ENTER}},
        {"\x1B[\x1B[A", {Key::UP}},
        {"\x1BO\x1B[B", {Key::DOWN}},
        {"\x1B\r", {Key::ESCAPE, Key::ENTER}},
        {"\x1B\x1B[C", {Key::ESCAPE, Key::RIGHT}},
        {"\x1B\x7F", {Key::ESCAPE, Key::BACKSPACE}},
        {"\x1B\xC2\xBD", {Key::ESCAPE, Key{171}}},
        {"\xC2"
         "A",
         {Key{'A'}}},
        {"\xE2\x94"
         "\x1B[D",
         {Key::LEFT}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
}

TEST(KeyDecoder, LoneEscapeWaitsFiftyMilliseconds) {
    KeyDecoder decoder;
    Key key = Key::NONE;
    EXPECT_EQ(decoder.feed(0x1B), KeyDecoder::Answer::partial);
    EXPECT_EQ(decoder.elapse(49), KeyDecoder::Answer::partial);
    EXPECT_FALSE(decoder.next_key(key));
    // The waits add up: 49 and 1 make the 50 ms at which a lone ESC becomes the Escape key.
    EXPECT_EQ(decoder.elapse(1), KeyDecoder::Answer::complete);
    ASSERT_TRUE(decoder.next_key(key));
    EXPECT_EQ(key, Key::ESCAPE);
    EXPECT_FALSE(decoder.in_sequence());

    // Time restarts with every byte: ESC, 49 ms, '[', 49 ms, 'A' is still Up.
    decoder.feed(0x1B);
    decoder.elapse(49);
    decoder.feed('[');
    // The two waits come to 98 ms together, but the '[' set the count back to zero, so neither
    // reaches 50.
    EXPECT_EQ(decoder.elapse(49), KeyDecoder::Answer::partial);
    EXPECT_EQ(decoder.feed('A'), KeyDecoder::Answer::complete);
    ASSERT_TRUE(decoder.next_key(key));
    EXPECT_EQ(key, Key::UP);

    // An unfinished sequence that times out is dropped.
    decoder.feed(0x1B);
    decoder.feed('[');
    decoder.feed('1');
    // Answered as invalid and not complete, because ESC [ 1 stands for no key, whereas ESC alone
    // does.
    EXPECT_EQ(decoder.elapse(50), KeyDecoder::Answer::invalid);
    EXPECT_FALSE(decoder.next_key(key));
    EXPECT_FALSE(decoder.in_sequence());
}

TEST(KeyDecoder, ALatin1TerminalSendsOneByteACharacter) {
    KeyDecoder decoder;
    decoder.take_latin1(true);
    // The byte 0xC3 would open a two-byte character in UTF-8; here it is a whole character and is
    // refused at once instead of waiting for more.
    const struct {
        unsigned char byte;
        KeyDecoder::Answer answer;
        Key key;
    } cases[] = {
        {0xE9, KeyDecoder::Answer::complete, Key{0x82}},  // e acute
        {0xBD, KeyDecoder::Answer::complete, Key{0xAB}},  // one-half sign
        {'a', KeyDecoder::Answer::complete, Key{'a'}},
        {0xC3, KeyDecoder::Answer::refused, Key::NONE},  // A tilde: not in the code page
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decoder.feed(c.byte), c.answer) << int(c.byte);
        Key key = Key::NONE;
        // A refused byte has no key to fetch, so the NONE in its row is never compared.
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
    // The refusal comes with the third byte, since the character is not known before that.
    EXPECT_EQ(decoder.feed(euro[2]), KeyDecoder::Answer::refused);
    // 0x80 and 0xBF can only continue a character, and 0xC0, 0xF5 and 0xFF occur in no valid
    // UTF-8.
    for (unsigned char stray : {0x80, 0xBF, 0xC0, 0xF5, 0xFF})
        EXPECT_EQ(decoder.feed(stray), KeyDecoder::Answer::refused) << int(stray);
    // An overlong form of 'A' is not 'A'.
    decoder.feed(0xC1);
    // Taken at face value, C1 81 is 1 * 64 + 1 = 65, the code of 'A'. The three-byte form below,
    // E0 81 81, comes to the same 65.
    EXPECT_EQ(decoder.feed(0x81), KeyDecoder::Answer::refused);
    EXPECT_EQ(decode("\xE0\x81\x81"), std::vector<Key>{});
    EXPECT_EQ(decode("\xE0\x82\xBD"), std::vector<Key>{});  // one-half sign, overlong
    Key key = Key::NONE;
    // None of the refused bytes may have left a key behind in the decoder.
    EXPECT_FALSE(decoder.next_key(key));
}

}  // namespace
}  // namespace dorb::console
