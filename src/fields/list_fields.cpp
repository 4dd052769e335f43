// The list-field editors: a code chosen from a fixed table by a typed letter or stepped
// through with + and -. One loop serves every kind; a kind says how its typed text reads.

#include "card/labels.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

// Marks a one-character field in which nothing was typed.
constexpr char NOTHING_TYPED = '\0';
// A code that is in no table: refused on the next pass.
constexpr int32_t ILLEGAL = 0;

enum class Reading { done, go_on };

// What a kind of list field supplies to the common loop.
class ListKind {
  public:
    virtual ~ListKind() = default;
    virtual int32_t size() const = 0;
    virtual int32_t index_of(int32_t code) const = 0;
    virtual int32_t code_at(int32_t index) const = 0;
    virtual void show(int32_t code, int32_t column, int32_t row) const = 0;
    // The index + and - give on an empty field; -1 for none (then the table's ends).
    virtual int32_t default_index() const = 0;
    // Called at the top of each pass, before the code is shown.
    virtual void show_pass(int32_t code, int32_t column, int32_t row) const {
        show(code, column, row);
    }
    // Prepares the text to edit and returns its width.
    virtual int32_t prepare(util::TextRef text, int32_t /*code*/) {
        text[0] = NOTHING_TYPED;
        return 1;
    }
    // Turns the edited text into the new code.
    virtual Reading read(util::TextView text, int32_t& code) = 0;
    // True when Alt-C has something to clear besides a given code.
    virtual bool pending() const { return false; }
};

// The common part of reading one typed character: nothing typed keeps the code, a blank
// clears it.
bool read_common(char c, int32_t& code) {
    if (c == NOTHING_TYPED) return true;
    if (c == util::BLANK) {
        code = -1;
        return true;
    }
    return false;
}

template <std::size_t N, std::size_t W>
class TableKind : public ListKind {
  public:
    // default_code: what + and - give on an empty field; -1 (or any code not in the table)
    // for the table's ends.
    explicit TableKind(const card::CodeTable<N, W>& table, int32_t default_code = -1)
        : table_(table), default_index_(table.index_of(default_code)) {}
    int32_t size() const override { return table_.SIZE; }
    int32_t default_index() const override { return default_index_ == 0 ? -1 : default_index_; }
    int32_t index_of(int32_t code) const override { return table_.index_of(code); }
    int32_t code_at(int32_t index) const override { return table_.code_at(index); }
    void show(int32_t code, int32_t column, int32_t row) const override {
        console::PUTSCREEN(column, row, table_.label_of(code));
    }

  protected:
    const card::CodeTable<N, W>& table_;

  private:
    int32_t default_index_;
};

class SexKind final : public TableKind<5, 1> {
  public:
    SexKind() : TableKind(card::SEX_TABLE) {}
    Reading read(util::TextView text, int32_t& code) override {
        if (read_common(text[0], code)) return Reading::done;
        constexpr std::string_view letters = "HCGMF";
        const auto at = letters.find(text[0]);
        code =
            at == std::string_view::npos ? ILLEGAL : table_.code_at(static_cast<int32_t>(at) + 1);
        return Reading::done;
    }
};

class TrackConditionKind final : public TableKind<2, 3> {
    static constexpr int32_t FAST = 1;
    static constexpr int32_t OFF = 0;

  public:
    TrackConditionKind() : TableKind(card::TRACK_CONDITION_TABLE, FAST) {}
    Reading read(util::TextView text, int32_t& code) override {
        if (read_common(text[0], code)) return Reading::done;
        code = text[0] == 'F' ? FAST : OFF;
        return Reading::done;
    }
};

class ClassKind final : public TableKind<10, 4> {
  public:
    explicit ClassKind(int32_t default_class) : TableKind(card::CLASS_TABLE, default_class) {}
    void show_pass(int32_t code, int32_t column, int32_t row) const override {
        if (after_t_) {
            console::PUTSCREEN(column, row, "   T");
        } else {
            show(code, column, row);
        }
    }
    int32_t prepare(util::TextRef text, int32_t code) override {
        reading_after_t_ = after_t_;
        after_t_ = false;
        return ListKind::prepare(text, code);
    }
    Reading read(util::TextView text, int32_t& code) override {
        const char c = text[0];
        if (reading_after_t_) {
            // T names the stakes grade; the second letter says which.
            code = c == 'F' ? 5 : c == 'D' ? 6 : c == 'S' ? 7 : ILLEGAL;
            return Reading::done;
        }
        if (read_common(c, code)) return Reading::done;
        if (c == 'T') {
            after_t_ = true;
            return Reading::go_on;
        }
        constexpr std::string_view letters = "MCAH";
        const auto at = letters.find(c);
        if (at != std::string_view::npos) {
            code = static_cast<int32_t>(at) + 1;
        } else {
            code = c == 'F' ? 8 : c == 'D' ? 9 : c == 'S' ? 10 : ILLEGAL;
        }
        return Reading::done;
    }
    bool pending() const override { return reading_after_t_; }

  private:
    bool after_t_ = false;          // the next pass reads the letter after T
    bool reading_after_t_ = false;  // the edit just made was that pass
};

class DistanceKind final : public TableKind<21, 6> {
  public:
    explicit DistanceKind(int32_t default_distance)
        : TableKind(card::DISTANCE_TABLE, default_distance) {}
    Reading read(util::TextView text, int32_t& code) override {
        if (read_common(text[0], code)) return Reading::done;
        // A digit is that many furlongs, and 1 is a mile.
        const int32_t digit = static_cast<unsigned char>(text[0]) - '0';
        code = digit == 1 ? 1760 : digit * card::YARDS_PER_FURLONG;
        return Reading::done;
    }
};

class AgeGroupKind final : public TableKind<4, 2> {
  public:
    AgeGroupKind() : TableKind(card::AGE_GROUP_TABLE) {}
    int32_t prepare(util::TextRef text, int32_t code) override {
        text.sub(1, 2).assign(table_.label_of(code));
        return 2;
    }
    Reading read(util::TextView text, int32_t& code) override {
        const util::TextView field = text.sub(1, 2);
        if (util::is_blank(field)) {
            code = -1;
            return Reading::done;
        }
        int32_t error = 0;
        float fraction = 0.0f;
        const int32_t number = util::ASCDEC(error, fraction, 2, 1, field);
        const int32_t digit = field[0] - '0';
        if (number == 2) {
            code = 1;
        } else if (number == 3) {
            code = 2;
        } else if ((digit == 3 || digit == 4) && field[1] == '+') {
            code = digit;
        } else {
            code = ILLEGAL;
        }
        return Reading::done;
    }
};

class DeadHeatKind final : public TableKind<1, 2> {
  public:
    DeadHeatKind() : TableKind(card::DEAD_HEAT_TABLE) {}
    Reading read(util::TextView text, int32_t& code) override {
        if (read_common(text[0], code)) return Reading::done;
        code = text[0] == 'D' ? 1 : ILLEGAL;
        return Reading::done;
    }
};

void edit_list(EditExit& k, int32_t& code, int32_t column, int32_t row, ListKind& kind) {
    int32_t previous = -1;
    int32_t previous_index = 0;
    bool done = false;
    for (;;) {
        kind.show_pass(code, column, row);
        int32_t index = kind.index_of(code);
        if (index == 0 && code != -1) {
            DISPLAY_ERROR(message::ILLEGAL_ENTRY);
            kind.show(previous, column, row);
            code = previous;
            index = previous_index;
            done = false;
        } else {
            previous = code;
            previous_index = index;
        }
        if (done) return;
        util::Text<2> typed;
        const int32_t width = kind.prepare(typed, code);
        ENTER_TEXT_STRING(k, typed.sub(1, static_cast<std::size_t>(width)), width, column, row);
        CLEAR_ERROR();
        switch (k) {
            case EditExit::ESCAPE:
            case EditExit::HELP:
                return;
            case EditExit::CLEAR:
                if (code != -1 || kind.pending()) {
                    code = -1;
                } else {
                    done = true;
                }
                break;
            case EditExit::NEXT_VALUE:
            case EditExit::PREVIOUS_VALUE:
                ADJACENT_VALUE(index, kind.default_index(), 1, kind.size(), 1,
                               k == EditExit::NEXT_VALUE ? 0 : 1);
                code = kind.code_at(index);
                break;
            default:
                done = kind.read(typed, code) == Reading::done;
                break;
        }
    }
}

}  // namespace

void ENTER_SEX(EditExit& key, int32_t& sex, int32_t column, int32_t row) {
    SexKind kind;
    edit_list(key, sex, column, row, kind);
}

void ENTER_TRACK_CONDITION(EditExit& key, int32_t& condition, int32_t column, int32_t row) {
    TrackConditionKind kind;
    edit_list(key, condition, column, row, kind);
}

void ENTER_AGE_GROUP(EditExit& key, int32_t& age_group, int32_t column, int32_t row) {
    AgeGroupKind kind;
    edit_list(key, age_group, column, row, kind);
}

void ENTER_CLASS(EditExit& key, int32_t& class_code, int32_t default_class, int32_t column,
                 int32_t row) {
    ClassKind kind(default_class);
    edit_list(key, class_code, column, row, kind);
}

void ENTER_DISTANCE(EditExit& key, int32_t& distance, int32_t default_distance, int32_t column,
                    int32_t row) {
    DistanceKind kind(default_distance);
    edit_list(key, distance, column, row, kind);
}

void enter_dead_heat(EditExit& key, int32_t& mark, int32_t column, int32_t row) {
    DeadHeatKind kind;
    edit_list(key, mark, column, row, kind);
}

void show_dead_heat(int32_t mark, int32_t column, int32_t row) {
    console::PUTSCREEN(column, row, card::DEAD_HEAT_TABLE.label_of(mark));
}

void SHOW_SEX(int32_t sex, int32_t column, int32_t row) {
    console::PUTSCREEN(column, row, card::SEX_TABLE.label_of(sex));
}

void SHOW_TRACK_CONDITION(int32_t condition, int32_t column, int32_t row) {
    console::PUTSCREEN(column, row, card::TRACK_CONDITION_TABLE.label_of(condition));
}

void SHOW_AGE_GROUP(int32_t age_group, int32_t column, int32_t row) {
    console::PUTSCREEN(column, row, card::AGE_GROUP_TABLE.label_of(age_group));
}

void SHOW_CLASS(int32_t class_code, int32_t column, int32_t row) {
    console::PUTSCREEN(column, row, card::CLASS_TABLE.label_of(class_code));
}

void SHOW_DISTANCE(int32_t distance, int32_t column, int32_t row) {
    console::PUTSCREEN(column, row, card::DISTANCE_TABLE.label_of(distance));
}

}  // namespace dorb::fields
