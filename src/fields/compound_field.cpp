/*
 * Drives a field made of several parts through repeated passes of draw, check, edit and react. The
 * kind supplies the parts and their rules, and CycleStep carries the decision of one pass into the
 * check at the start of the next. The caller's variable is assigned only on the way out, after the
 * parts have been checked together.
 */
#include "fields/compound_field.h"

#include "fields/editing.h"

namespace dorb::fields {

void PartsKind::react(EditExit k, CycleStep& step) {
    switch (k) {
        case EditExit::CLEAR:
            // The first clear blanks the parts and returns to part 1; a clear on an already blank
            // field leaves it.
            if (part(1) != -1 || part(2) != -1 || part(3) != -1) {
                parts_.fill(-1);
                step.next = 1;
            } else {
                step.done = true;
            }
            break;
        case EditExit::NEXT_VALUE:
        case EditExit::PREVIOUS_VALUE:
            // step.next still equals step.current, so the same part is redrawn, checked and edited
            // again.
            step_part(step.current, k == EditExit::NEXT_VALUE ? 0 : 1);
            break;
        case EditExit::ACCEPTED:
            step.next = step.current + 1;
            step.done = step.next > count();
            break;
        case EditExit::NEXT:
            // Unlike ACCEPTED, which also moves on from an empty part, NEXT on an empty part
            // leaves the whole field.
            if (part(step.current) != -1) {
                step.next = step.current + 1;
                step.done = step.next > count();
            } else {
                step.done = true;
            }
            break;
        case EditExit::PREVIOUS:
            if (step.current > 1) {
                step.next = step.current - 1;
            } else {
                step.done = true;
            }
            break;
        default:
            step.done = true;
            break;
    }
}

bool PartsKind::complete() const {
    return part(1) != -1 && part(2) != -1 && part(3) != -1;
}

void run_compound(EditExit& k, int32_t& value, CompoundKind& kind) {
    CycleStep step;
    for (;;) {
        kind.show();
        // Moving back is allowed from an illegal part, staying or moving on is not.
        if (kind.illegal(step.current) && step.next >= step.current) {
            DISPLAY_ERROR(message::ILLEGAL_ENTRY);
            step.next = step.current;
            step.done = false;
        }
        if (step.done) {
            int32_t failing = 0;
            if (kind.complete()) {
                // A later change can spoil a part that passed earlier: with 31 as the day,
                // changing the month to 2 and leaving by BELOW fails at part 2.
                for (int32_t sub = 1; sub <= kind.count() && failing == 0; ++sub)
                    if (kind.illegal(sub)) failing = sub;
            }
            if (failing == 0) {
                value = kind.complete() ? kind.encode() : -1;
                kind.finish(value);
                return;
            }
            DISPLAY_ERROR(message::ILLEGAL_ENTRY);
            // current = 1 keeps next from counting as a move back, and the edit resumes at the
            // failing part.
            step = {1, failing, false};
            continue;
        }
        step.current = step.next;
        kind.edit(k, step.current);
        CLEAR_ERROR();
        if (k == EditExit::ESCAPE || k == EditExit::HELP) return;
        kind.react(k, step);
    }
}

}  // namespace dorb::fields
