/*
 * Edits a winning or losing distance as two sub-fields, a margin (blank, a short margin or whole
 * lengths) and quarters of a length. The number is decoded into parts_ on construction, and the
 * edit and step methods change only those parts. encode turns them back into one number.
 * run_compound drives the work through the CompoundKind interface, with react choosing the next
 * sub-field or the end. Input that cannot be read is kept as typed beside a marker value, so that
 * show can display it and illegal can refuse it.
 */
#include "card/labels.h"
#include "console/screen_output.h"
#include "fields/compound_field.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

enum LengthsSubField : int32_t { MARGIN = 1, QUARTERS = 2 };

constexpr int32_t QUARTERS_OFFSET = 3;
constexpr int32_t MAX_QUARTERS = 3;
// Quarters that are not 0 to 3: what the user typed is shown instead.
constexpr int32_t ILLEGAL_QUARTERS = 4;
// Whole lengths that could not be read: the typed text is shown instead.
constexpr int32_t UNREADABLE = -1;
// Differs from a blank, which is a real answer meaning no quarters.
constexpr char NOTHING_TYPED = '\0';

// Depends on the short margins being numbered without gaps from nose to neck. The label search and
// step_margin count through the same range.
bool is_short_margin(int32_t kind) {
    return kind >= card::MARGIN_NOSE && kind <= card::MARGIN_NECK;
}

class LengthsKind final : public CompoundKind {
  public:
    LengthsKind(int32_t lengths, int32_t column, int32_t row)
        : parts_(card::decode_lengths(lengths)), column_(column), row_(row) {}

    int32_t count() const override { return 2; }

    // Tidies parts_ before drawing, so the stored parts can change here too: a blank margin with 2
    // quarters becomes 0 whole lengths and 2 quarters.
    void show() override {
        card::LengthsParts& p = parts_;
        // A fraction alone is a fraction of a length behind; zero lengths alone is nothing.
        if (p.kind == card::MARGIN_NONE && p.quarters > 0) {
            p.kind = card::MARGIN_WHOLE;
            p.whole = 0;
        } else if (p.kind == card::MARGIN_WHOLE && p.whole == 0 && p.quarters == 0) {
            p.kind = card::MARGIN_NONE;
        }
        util::Text<card::LENGTHS_WIDTH> form;
        const util::TextRef margin = form.sub(1, card::MARGIN_WIDTH);
        const util::TextRef fraction = form.sub(card::MARGIN_WIDTH + 1, card::LENGTHS_WIDTH);
        if (unreadable()) {
            margin.assign(typed_margin_);
        } else {
            card::margin_form(margin, p);
        }
        // ILLEGAL_QUARTERS is 4, past the last label used here, so it takes the other branch and
        // is never an index.
        if (p.quarters >= 0 && p.quarters <= MAX_QUARTERS) {
            fraction.assign(card::FRACTION_LABELS[static_cast<std::size_t>(p.quarters)]);
        } else {
            fraction.assign(typed_fraction_);
        }
        console::PUTSCREEN(column_, row_, form);
    }

    // A nose with 1 quarter makes both sub-fields illegal, since changing either one would cure
    // it. UNREADABLE is -1, below the range of whole lengths, so unreadable text is refused by the
    // same range test.
    bool illegal(int32_t sub_field) const override {
        // A nose, head or neck takes no fraction.
        const bool fraction_with_short = is_short_margin(parts_.kind) && parts_.quarters > 0;
        if (sub_field == MARGIN) {
            return (parts_.kind == card::MARGIN_WHOLE && !whole_in_range()) || fraction_with_short;
        }
        return parts_.quarters > MAX_QUARTERS || fraction_with_short;
    }

    void edit(EditExit& k, int32_t sub_field) override {
        if (sub_field == MARGIN) {
            edit_margin(k);
        } else {
            edit_quarters(k);
        }
    }

    void react(EditExit k, CycleStep& step) override {
        card::LengthsParts& p = parts_;
        const bool in_margin = step.current == MARGIN;
        switch (k) {
            case EditExit::ACCEPTED:
                // A short margin without a fraction is already complete and ends the field. Whole
                // lengths go on to the quarters, and so does a short margin with a fraction.
                if (in_margin && !(is_short_margin(p.kind) && p.quarters == 0)) {
                    step.next = QUARTERS;
                } else {
                    step.done = true;
                }
                break;
            case EditExit::NEXT:
                // Moving on stops at the quarters only when there is something to add to or
                // correct. From a blank margin with no quarters it leaves the field.
                if (in_margin &&
                    (p.quarters > 0 || (p.kind == card::MARGIN_WHOLE && p.whole != 0))) {
                    step.next = QUARTERS;
                } else {
                    step.done = true;
                }
                break;
            case EditExit::PREVIOUS:
                if (in_margin) {
                    step.done = true;
                } else {
                    step.next = MARGIN;
                }
                break;
            case EditExit::ACCEPTED_EMPTY:
                // So that a fraction alone can be entered.
                if (in_margin) {
                    step.next = QUARTERS;
                } else {
                    step.done = true;
                }
                break;
            case EditExit::CLEAR:
                // The first clear empties both parts and returns to the margin; a clear on an
                // empty field leaves it. The old p.whole may stay, because it counts only while
                // the kind is MARGIN_WHOLE.
                if (p.kind > card::MARGIN_NONE || p.quarters > 0) {
                    p.kind = card::MARGIN_NONE;
                    p.quarters = 0;
                    step.next = MARGIN;
                } else {
                    step.done = true;
                }
                break;
            case EditExit::NEXT_VALUE:
            case EditExit::PREVIOUS_VALUE:
                if (in_margin) {
                    step_margin(k == EditExit::NEXT_VALUE);
                } else {
                    ADJACENT_VALUE(p.quarters, -1, 1, MAX_QUARTERS, 0,
                                   k == EditExit::NEXT_VALUE ? 0 : 1);
                }
                break;
            default:
                step.done = true;
                break;
        }
    }

    // Unreadable text counts as complete too, because its kind is MARGIN_WHOLE; illegal is what
    // refuses it.
    bool complete() const override {
        return parts_.kind > card::MARGIN_NONE || parts_.quarters > 0;
    }
    int32_t encode() override { return card::encode_lengths(parts_); }
    // The field shows its final form already.
    void finish(int32_t /*value*/) override {}

  private:
    bool whole_in_range() const {
        return parts_.whole >= 0 && parts_.whole <= card::MAX_WHOLE_LENGTHS;
    }
    bool unreadable() const {
        return parts_.kind == card::MARGIN_WHOLE && parts_.whole == UNREADABLE;
    }

    void edit_margin(EditExit& k) {
        util::Text<card::MARGIN_WIDTH> shown;
        if (unreadable()) {
            shown = typed_margin_;
        } else {
            card::margin_form(shown, parts_);
        }
        util::Text<2> text(shown.sub(1, 2));
        ENTER_TEXT_STRING(k, text, 2, column_, row_);
        // On these exits the text is not read, so parts_ keeps the margin it had before the edit.
        if (k == EditExit::ESCAPE || k == EditExit::HELP || k == EditExit::CLEAR ||
            k == EditExit::NEXT_VALUE || k == EditExit::PREVIOUS_VALUE)
            return;
        read_margin(text);
    }

    void read_margin(util::Text<2>& text) {
        card::LengthsParts& p = parts_;
        if (text.blank()) {
            p.kind = card::MARGIN_NONE;
            return;
        }
        int32_t error = 0;
        float fraction = 0.0f;
        const int32_t number = util::ASCDEC(error, fraction, 2, 1, text);
        if (error == 0) {
            // Whole lengths are held in hundredths, so "12" becomes 12 * HUNDREDTHS_PER_LENGTH.
            // The quarters stay in their own part until encode. "0" is accepted here, and show
            // turns it into a blank margin when there are no quarters.
            p.whole = number * card::HUNDREDTHS_PER_LENGTH;
            p.kind = card::MARGIN_WHOLE;
            return;
        }
        // Both sides are compared in upper case, so "hd" matches the label Hd. Only copies are
        // changed, which leaves the text as typed for typed_margin_ below.
        util::Text<2> upper(text);
        util::UPCASE(2, upper);
        for (int32_t kind = card::MARGIN_NOSE; kind <= card::MARGIN_NECK; ++kind) {
            util::Text<2> label(card::MARGIN_LABELS[static_cast<std::size_t>(kind)]);
            util::UPCASE(2, label);
            if (upper == label) {
                p.kind = kind;
                return;
            }
        }
        p.kind = card::MARGIN_WHOLE;
        p.whole = UNREADABLE;
        typed_margin_ = text;
    }

    void edit_quarters(EditExit& k) {
        util::Text<1> text;
        // The marker is still there afterwards if the edit stored nothing, and then the quarters
        // keep their value. A blank instead sets them to 0.
        text[0] = NOTHING_TYPED;
        ENTER_TEXT_STRING(k, text, 1, column_ + QUARTERS_OFFSET, row_);
        const char c = text[0];
        if (c == NOTHING_TYPED) return;
        if (c == util::BLANK) {
            parts_.quarters = 0;
        } else if (c >= '0' && c <= '0' + MAX_QUARTERS) {
            parts_.quarters = c - '0';
        } else {
            parts_.quarters = ILLEGAL_QUARTERS;
            typed_fraction_ = text;
        }
    }

    // + steps blank, No, Hd, Nk, 1 to 99 lengths and back to blank; - the other way. Unreadable
    // text or out-of-range lengths step as a blank, so that whole lengths stay multiples of a
    // length within range.
    void step_margin(bool forward) {
        card::LengthsParts& p = parts_;
        if (p.kind == card::MARGIN_WHOLE && !whole_in_range()) p.kind = card::MARGIN_NONE;
        if (forward) {
            if (p.kind < card::MARGIN_WHOLE) {
                ++p.kind;
                // p.whole may hold a value from before the margin was blank or short, so the first
                // step past the neck starts at one length.
                if (p.kind == card::MARGIN_WHOLE) p.whole = card::HUNDREDTHS_PER_LENGTH;
            } else if (p.whole < card::MAX_WHOLE_LENGTHS) {
                p.whole += card::HUNDREDTHS_PER_LENGTH;
            } else {
                p.kind = card::MARGIN_NONE;
            }
        } else if (is_short_margin(p.kind)) {
            // One below the nose is MARGIN_NONE, so stepping back from No gives a blank.
            --p.kind;
        } else if (p.kind == card::MARGIN_NONE) {
            p.kind = card::MARGIN_WHOLE;
            p.whole = card::MAX_WHOLE_LENGTHS;
        } else if (p.whole > card::HUNDREDTHS_PER_LENGTH) {
            p.whole -= card::HUNDREDTHS_PER_LENGTH;
        } else {
            // Reached from one length, and also from 0 whole lengths shown with a fraction.
            p.kind = card::MARGIN_NECK;
        }
    }

    card::LengthsParts parts_;
    // Each typed text is used only while its part holds the marker, UNREADABLE or
    // ILLEGAL_QUARTERS; at other times it may be left over from earlier input.
    util::Text<card::MARGIN_WIDTH> typed_margin_;
    util::Text<card::FRACTION_WIDTH> typed_fraction_;
    int32_t column_;
    int32_t row_;
};

}  // namespace

void ENTER_LENGTHS(EditExit& key, int32_t& lengths, int32_t column, int32_t row) {
    LengthsKind kind(lengths, column, row);
    run_compound(key, lengths, kind);
}

void SHOW_LENGTHS(int32_t lengths, int32_t column, int32_t row) {
    util::Text<card::LENGTHS_WIDTH> form;
    card::LABEL_LENGTHS(form, lengths);
    console::PUTSCREEN(column, row, form);
}

}  // namespace dorb::fields
