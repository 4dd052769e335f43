#pragma once
// Plain values as bytes between processes of the one program: written as they lie in memory,
// read back with every length checked against the bytes there are.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace dorb::backtest {

template <typename T>
void put_bytes(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A text after its length.
inline void put_text(std::string& out, std::string_view text) {
    put_bytes(out, static_cast<uint32_t>(text.size()));
    out.append(text);
}

// A message: its byte count, of type Count, then its bytes. The count is written once the bytes
// are in, over the room left for it at the front.
template <typename Count>
void put_count(std::string& message) {
    const auto count = static_cast<Count>(message.size() - sizeof(Count));
    std::memcpy(message.data(), &count, sizeof count);
}

// The message at from on, when the bytes there hold all of it.
template <typename Count>
bool holds_message(const char* from, std::size_t bytes, std::size_t& length) {
    Count count = 0;
    if (bytes < sizeof count) return false;
    std::memcpy(&count, from, sizeof count);
    length = count;
    return bytes - sizeof count >= length;
}

// Reads what put_bytes and put_text wrote; once a read runs past the end, every read fails.
class ByteReader {
  public:
    ByteReader() = default;
    explicit ByteReader(std::string_view bytes) : at_(bytes.data()), left_(bytes.size()) {}

    template <typename T>
    bool take(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (left_ < sizeof value) return fail();
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        left_ -= sizeof value;
        return true;
    }
    // The next count bytes, as they lie in the bytes read.
    bool take_view(std::string_view& bytes, std::size_t count) {
        if (left_ < count) return fail();
        bytes = std::string_view(at_, count);
        at_ += count;
        left_ -= count;
        return true;
    }
    bool take_text(std::string_view& text) {
        uint32_t length = 0;
        return take(length) && take_view(text, length);
    }
    // Every byte read, none left over.
    bool done() const { return !failed_ && left_ == 0; }

  private:
    bool fail() {
        left_ = 0;
        failed_ = true;
        return false;
    }
    const char* at_ = nullptr;
    std::size_t left_ = 0;
    bool failed_ = false;
};

}  // namespace dorb::backtest
