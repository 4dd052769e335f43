#include "card/person_name.h"

#include "util/text_utils.h"

namespace dorb::card {

namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Builds the name left to right, dropping what does not fit.
class NameWriter {
  public:
    // The words of text, each capitalised (and after a hyphen or an apostrophe), one blank
    // between them; control characters count as blanks.
    void words(util::TextView text) {
        bool in_word = false;
        bool capital = true;
        for (char c : text) {
            if (c == util::BLANK || util::is_control_character(c)) {
                in_word = false;
                continue;
            }
            if (!in_word && any_) put(util::BLANK);
            if (!in_word) capital = true;
            in_word = true;
            put(capital ? upper(c) : lower(c));
            capital = c == '-' || c == '\'';
        }
    }
    void initial(util::TextView text) {
        for (char c : text)
            if (is_letter(c)) {
                put(util::BLANK);
                put(upper(c));
                return;
            }
    }
    void comma() { put(','); }
    bool empty() const { return !any_; }
    PersonName name() const { return name_; }

  private:
    void put(char c) {
        if (length_ < PersonName::size()) name_[length_++] = c;
        any_ = true;
    }
    PersonName name_;
    std::size_t length_ = 0;
    bool any_ = false;
};

bool is_separator(char c) {
    return c == util::BLANK || util::is_control_character(c);
}

bool has_words(util::TextView text) {
    for (char c : text)
        if (!is_separator(c)) return true;
    return false;
}

// text without the separators around it.
util::TextView trimmed(util::TextView text) {
    const char* begin = text.begin();
    const char* end = text.end();
    while (begin != end && is_separator(*begin)) ++begin;
    while (end != begin && is_separator(end[-1])) --end;
    return util::TextView(begin, static_cast<std::size_t>(end - begin));
}

// A single letter, with a dot after it or not.
bool is_initial(util::TextView word) {
    return (word.size() == 1 && is_letter(word[0])) ||
           (word.size() == 2 && is_letter(word[0]) && word[1] == '.');
}

// The last name, and after it the first name and, when the last word of those is an initial,
// the middle initial.
PersonName from_last_and_rest(util::TextView last, util::TextView rest) {
    rest = trimmed(rest);
    const char* c = rest.end();
    while (c != rest.begin() && !is_separator(c[-1])) --c;
    const util::TextView final_word(c, static_cast<std::size_t>(rest.end() - c));
    if (c == rest.begin() || !is_initial(final_word)) return person_name(last, rest, {});
    return person_name(
        last, util::TextView(rest.begin(), static_cast<std::size_t>(c - rest.begin())), final_word);
}

}  // namespace

PersonName person_name(util::TextView last, util::TextView first, util::TextView middle) {
    NameWriter writer;
    writer.words(last);
    if (has_words(first) || has_words(middle)) {
        if (!writer.empty()) writer.comma();
        writer.words(first);
        writer.initial(middle);
    }
    return writer.name();
}

PersonName person_name_from_card(util::TextView text) {
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (text[i - 1] == ',')
            return from_last_and_rest(text.sub(1, i - 1), text.sub(i + 1, text.size()));
    const util::TextView name = trimmed(text);
    const char* c = name.begin();
    while (c != name.end() && !is_separator(*c)) ++c;
    return from_last_and_rest(
        util::TextView(name.begin(), static_cast<std::size_t>(c - name.begin())),
        util::TextView(c, static_cast<std::size_t>(name.end() - c)));
}

}  // namespace dorb::card
