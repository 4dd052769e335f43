#pragma once
// Fixed-length, blank-padded texts stored one byte per character (code page 437).
// Assigning a shorter text pads with blanks, a longer one is cut: the one rule for every text.

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace dorb::util {

inline constexpr char BLANK = ' ';

// Read-only view of any fixed-length text (a Text, a literal, part of a line).
class TextView {
  public:
    constexpr TextView() = default;
    constexpr TextView(const char* data, std::size_t size) : data_(data), size_(size) {}
    constexpr TextView(std::string_view s) : data_(s.data()), size_(s.size()) {}
    constexpr TextView(const char* literal) : TextView(std::string_view(literal)) {}

    constexpr const char* data() const { return data_; }
    constexpr std::size_t size() const { return size_; }
    constexpr const char& operator[](std::size_t i) const { return data_[i]; }
    constexpr const char* begin() const { return data_; }
    constexpr const char* end() const { return data_ + size_; }
    constexpr std::string_view view() const { return {data_, size_}; }
    // Positions first..last, 1-based and inclusive, clipped to the text.
    constexpr TextView sub(std::size_t first, std::size_t last) const {
        if (first < 1) first = 1;
        if (last > size_) last = size_;
        return first > last ? TextView(data_, 0) : TextView(data_ + first - 1, last - first + 1);
    }

  private:
    const char* data_ = "";
    std::size_t size_ = 0;
};

// Writable view of any fixed-length text; its length is the declared length.
class TextRef {
  public:
    constexpr TextRef(char* data, std::size_t size) : data_(data), size_(size) {}

    constexpr char* data() const { return data_; }
    constexpr std::size_t size() const { return size_; }
    constexpr char& operator[](std::size_t i) const { return data_[i]; }
    constexpr char* begin() const { return data_; }
    constexpr char* end() const { return data_ + size_; }
    constexpr operator TextView() const { return {data_, size_}; }
    // Positions first..last, 1-based and inclusive, clipped to the text.
    constexpr TextRef sub(std::size_t first, std::size_t last) const {
        if (first < 1) first = 1;
        if (last > size_) last = size_;
        return first > last ? TextRef(data_, 0) : TextRef(data_ + first - 1, last - first + 1);
    }

    // Cut-or-pad assignment. Overlapping source and destination are allowed.
    constexpr void assign(TextView source) const {
        const std::size_t n = source.size() < size_ ? source.size() : size_;
        if (std::is_constant_evaluated()) {
            if (source.data() < data_) {
                for (std::size_t i = n; i-- > 0;) data_[i] = source[i];
            } else {
                for (std::size_t i = 0; i < n; ++i) data_[i] = source[i];
            }
            for (std::size_t i = n; i < size_; ++i) data_[i] = BLANK;
            return;
        }
        // At run time the library's copies: texts are assigned for every line of output.
        if (n != 0) std::memmove(data_, source.data(), n);
        if (n != size_) std::memset(data_ + n, BLANK, size_ - n);
    }
    constexpr void fill(char c = BLANK) const {
        for (std::size_t i = 0; i < size_; ++i) data_[i] = c;
    }

  private:
    char* data_;
    std::size_t size_;
};

template <std::size_t N>
class Text {
  public:
    static constexpr std::size_t length = N;

    constexpr Text() { chars_.fill(BLANK); }
    constexpr Text(TextView source) { ref().assign(source); }
    constexpr Text(const char* literal) { ref().assign(literal); }
    constexpr Text& operator=(TextView source) {
        ref().assign(source);
        return *this;
    }
    constexpr Text& operator=(const char* literal) { return *this = TextView(literal); }
    template <std::size_t M>
    constexpr Text& operator=(const Text<M>& other) {
        return *this = TextView(other);
    }

    constexpr char* data() { return chars_.data(); }
    constexpr const char* data() const { return chars_.data(); }
    static constexpr std::size_t size() { return N; }
    constexpr char& operator[](std::size_t i) { return chars_[i]; }
    constexpr const char& operator[](std::size_t i) const { return chars_[i]; }
    constexpr char* begin() { return chars_.data(); }
    constexpr char* end() { return chars_.data() + N; }
    constexpr const char* begin() const { return chars_.data(); }
    constexpr const char* end() const { return chars_.data() + N; }

    constexpr TextRef ref() { return {chars_.data(), N}; }
    constexpr operator TextRef() { return ref(); }
    constexpr operator TextView() const { return {chars_.data(), N}; }
    constexpr std::string_view view() const { return {chars_.data(), N}; }
    constexpr TextRef sub(std::size_t first, std::size_t last) { return ref().sub(first, last); }
    constexpr TextView sub(std::size_t first, std::size_t last) const {
        return TextView(*this).sub(first, last);
    }
    constexpr void clear() { chars_.fill(BLANK); }
    constexpr bool blank() const {
        for (char c : chars_)
            if (c != BLANK) return false;
        return true;
    }

    friend constexpr bool operator==(const Text& a, const Text& b) { return a.chars_ == b.chars_; }

  private:
    std::array<char, N> chars_;
};

// True when every character is a blank (an empty text is blank).
constexpr bool is_blank(TextView text) {
    for (char c : text)
        if (c != BLANK) return false;
    return true;
}

// Equal when both hold the same characters after blank-padding the shorter one.
constexpr bool same_text(TextView a, TextView b) {
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char ca = i < a.size() ? a[i] : BLANK;
        const char cb = i < b.size() ? b[i] : BLANK;
        if (ca != cb) return false;
    }
    return true;
}

}  // namespace dorb::util
