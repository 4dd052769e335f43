#include "card/race_heading.h"

#include "card/labels.h"
#include "card/race_card.h"
#include "card/track_file.h"
#include "util/tables.h"
#include "util/text_utils.h"

namespace dorb::card {

namespace {

constexpr std::size_t LABEL_LENGTH = 10;
using Label = util::Text<LABEL_LENGTH>;

// Puts a "," before the last digits of the number at the start of label.
void insert_separator(util::TextRef label, int32_t digits_after) {
    const int32_t length = util::STRLEN(label);
    const int32_t comma = length - digits_after + 1;
    // No separator goes in front of the first digit, and none when the label has no free column
    // for the shift.
    if (comma < 2 || length >= static_cast<int32_t>(label.size())) return;
    // Runs from the right so that no character is overwritten before it is copied. For "12500" and
    // 3, comma is 3 and the result "12,500".
    for (int32_t p = length; p >= comma; --p)
        label[static_cast<std::size_t>(p)] = label[static_cast<std::size_t>(p - 1)];
    label[static_cast<std::size_t>(comma - 1)] = ',';
}

// A text made piece by piece, each put after the last non-blank character of what is there as
// STRCAT puts it; that character's place is carried along instead of searched for again.
class Composed {
  public:
    Composed(util::TextRef text, std::size_t end) : text_(text), end_(end) {}
    void append(util::TextView piece) {
        text_.sub(end_ + 1, text_.size()).assign(piece);
        if (end_ + piece.size() > text_.size()) {
            end_ = static_cast<std::size_t>(util::STRLEN(text_));
        } else {
            end_ += static_cast<std::size_t>(util::STRLEN(piece));
        }
    }
    int32_t end() const { return static_cast<int32_t>(end_); }

  private:
    util::TextRef text_;
    std::size_t end_;
};

}  // namespace

void RACE_IDENTIFICATION(int32_t& race_start, int32_t& date_end, int32_t& name_end,
                         util::TextRef text, int32_t race_number, int32_t date,
                         util::TextView track_code) {
    text.fill();
    // The lookup rewrites the code it is given; the caller's stays as it is.
    TrackCode code(track_code);
    int32_t status = 0;
    GET_TRACK_NAME(status, text, code);
    Composed composed(text, static_cast<std::size_t>(util::STRLEN(text)));
    if (composed.end() > 0) composed.append(":");
    name_end = composed.end();

    util::Text<1 + LABEL_LENGTH> date_piece;
    // The date's own width, which takes its quickest form.
    LABEL_DATE(date_piece.sub(2, 1 + DATE_WIDTH), date);
    composed.append(date_piece);
    date_end = composed.end();
    race_start = date_end + 4;

    if (race_number > 0) {
        Label race_piece(" - Race");
        util::CVTINT(race_piece.sub(8, 10), 0, 3, race_number);
        composed.append(race_piece);
    }
}

void RACE_DESCRIPTION(util::TextRef text, int32_t price, int32_t class_code, int32_t distance) {
    Label distance_label;
    LABEL_DISTANCE(distance_label, distance);
    text.fill();
    Composed composed(text, 0);
    composed.append(distance_label);

    Label class_label;
    LABEL_CLASS(class_label, class_code);
    if (composed.end() == 0) {
        composed.append(class_label);
    } else {
        util::Text<3 + LABEL_LENGTH> class_piece(" - ");
        class_piece.sub(4, class_piece.size()).assign(class_label);
        composed.append(class_piece);
    }

    int32_t width = 0;
    util::SIZINT(width, price);
    // Room for the widest number with both separators.
    util::Text<LABEL_LENGTH + 2> price_label;
    LABEL_VALUE(price_label, width, price);
    if (util::is_blank(price_label)) return;
    if (price > 9999) insert_separator(price_label, 3);
    if (price > 999999) insert_separator(price_label, 7);

    util::Text<2 + LABEL_LENGTH + 2> price_piece(" $");
    price_piece.sub(3, price_piece.size()).assign(price_label);
    composed.append(price_piece);
}

}  // namespace dorb::card
