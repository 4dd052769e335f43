#include "results/horse_names.h"

#include "card/race_card.h"

namespace dorb::results {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool starts_with_mark(std::string_view name, std::string_view mark) {
    if (name.size() <= mark.size() || name[mark.size() - 1] != '-') return false;
    for (std::size_t i = 0; i + 1 < mark.size(); ++i)
        if ((name[i] | 0x20) != mark[i]) return false;
    return true;
}

// The first count characters of UTF-8 text (a continuation byte is no character of its own).
std::string_view first_characters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == count) return text.substr(0, i);
        ++characters;
    }
    return text;
}

}  // namespace

std::string_view chart_horse_name(std::string_view printed) {
    printed = trimmed(printed);
    // A starter both dead-heated and disqualified may carry both marks.
    while (starts_with_mark(printed, "dh-") || starts_with_mark(printed, "dq-"))
        printed = trimmed(printed.substr(3));
    return printed;
}

std::string name_key(std::string_view name) {
    // A race file cuts names at 18 characters, so a suffix may have lost its closing bracket.
    const std::size_t suffix = name.find('(');
    if (suffix != std::string_view::npos) name = name.substr(0, suffix);
    std::string key;
    for (const char c : name) {
        if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            key += c;
        }
    }
    return key;
}

bool same_horse(std::string_view chart_name, std::string_view file_name) {
    const std::string key = name_key(file_name);
    return !key.empty() && key == name_key(first_characters(chart_name, card::NAME_LENGTH));
}

}  // namespace dorb::results
