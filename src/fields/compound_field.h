#pragma once
// The sub-field cycle of the compound editors (date, time, lengths): the parts are edited one
// after the other in one screen field, each part is checked when the user moves on, and the
// caller's variable is written only when the whole field is left.

#include <array>
#include <cstdint>

#include "fields/editing.h"

namespace dorb::fields {

// Where the cycle goes after a sub-field edit.
struct CycleStep {
    int32_t current = 1;  // the sub-field just edited
    int32_t next = 1;     // the sub-field to edit next
    bool done = false;    // the whole field is left
};

class CompoundKind {
  public:
    virtual ~CompoundKind() = default;
    virtual int32_t count() const = 0;
    // Draws the field from the parts (the start of every pass).
    virtual void show() = 0;
    virtual bool illegal(int32_t sub_field) const = 0;
    // Edits one sub-field with a line editor; key is its exit.
    virtual void edit(EditExit& key, int32_t sub_field) = 0;
    // Every key but Escape and ?: what it does to the parts and to the cycle.
    virtual void react(EditExit key, CycleStep& step) = 0;
    // True when the parts form a value to check and store; otherwise the value becomes -1.
    virtual bool complete() const = 0;
    virtual int32_t encode() = 0;
    // Draws the stored value when the field is left.
    virtual void finish(int32_t value) = 0;
};

// Three integer parts, each -1 when not given: the date and the time. A value is stored only
// when every part is given.
class PartsKind : public CompoundKind {
  public:
    int32_t count() const override { return 3; }
    void react(EditExit key, CycleStep& step) override;
    bool complete() const override;

  protected:
    // + (direction 0) or - on one part.
    virtual void step_part(int32_t sub_field, int32_t direction) = 0;
    int32_t& part(int32_t sub_field) { return parts_[static_cast<std::size_t>(sub_field - 1)]; }
    int32_t part(int32_t sub_field) const {
        return parts_[static_cast<std::size_t>(sub_field - 1)];
    }

    std::array<int32_t, 3> parts_{-1, -1, -1};
};

// Runs the cycle; value is written unless the user leaves with Escape or ?.
void run_compound(EditExit& key, int32_t& value, CompoundKind& kind);

}  // namespace dorb::fields
