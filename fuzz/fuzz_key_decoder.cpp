// The key decoder over arbitrary bytes and gaps in the typing: every key it hands out is a
// character or an extended key code, and a wait of the Escape delay always ends a sequence.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "console/key_codes.h"
#include "console/key_decoder.h"
#include "fuzz_support.h"

namespace {

using dorb::console::Key;
using dorb::console::KeyDecoder;

void take_keys(KeyDecoder& decoder) {
    Key key = Key::NONE;
    while (decoder.next_key(key)) {
        const int32_t code = static_cast<int32_t>(key);
        const int32_t extended_base = static_cast<int32_t>(Key::EXTENDED);
        const bool character = dorb::console::is_character(key);
        const bool extended = code > extended_base && code <= extended_base + 255;
        if (!character && !extended) dorb::fuzz::fail("a key code out of range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    KeyDecoder decoder;
    while (input.remaining_bytes() > 0) {
        if (input.ConsumeBool()) {
            const int32_t gap =
                input.ConsumeIntegralInRange<int32_t>(0, 2 * KeyDecoder::ESCAPE_DELAY_MS);
            decoder.elapse(gap);
            if (gap >= KeyDecoder::ESCAPE_DELAY_MS && decoder.in_sequence())
                dorb::fuzz::fail("a sequence outlived the Escape delay");
        } else {
            decoder.feed(input.ConsumeIntegral<uint8_t>());
        }
        take_keys(decoder);
    }
    decoder.elapse(KeyDecoder::ESCAPE_DELAY_MS);
    take_keys(decoder);
    if (decoder.in_sequence()) dorb::fuzz::fail("a sequence outlived the end of the input");
    return 0;
}
