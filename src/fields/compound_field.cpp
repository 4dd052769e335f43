/*
 * Runs the editing of a screen field made of several parts. Each pass of run_compound draws the
 * field, judges the part just left, then either finishes or edits the next part and lets react
 * turn the exit key into a new CycleStep. PartsKind supplies those key rules for fields of three
 * integers, with -1 as the empty part.
 */
#include "fields/compound_field.h"

#include "console/key_codes.h"
#include "fields/editing.h"

namespace dorb::fields {

namespace key = console::key;

// On entry next equals current, so a case that sets neither next nor done edits the same part
// again, as + and - do.
void PartsKind::react(int32_t k, CycleStep& step) {
    switch (k) {
        case key::ALT_C:
            if (part(1) != -1 || part(2) != -1 || part(3) != -1) {
                parts_.fill(-1);
                step.next = 1;
            } else {
                step.done = true;
            }
            break;
        case key::PLUS:
        case key::MINUS:
            step_part(step.current, k - key::PLUS);
            break;
        case exit_code::ACCEPTED:
            step.next = step.current + 1;
            step.done = step.next > count();
            break;
        // An empty part ends the whole field here, whereas accepting it moves on.
        case key::TAB:
            if (part(step.current) != -1) {
                step.next = step.current + 1;
                step.done = step.next > count();
            } else {
                step.done = true;
            }
            break;
        case key::SHIFT_TAB:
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

void run_compound(int32_t& k, int32_t& value, CompoundKind& kind) {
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
                for (int32_t sub = 1; sub <= kind.count() && failing == 0; ++sub)
                    if (kind.illegal(sub)) failing = sub;
            }
            if (failing == 0) {
                value = kind.complete() ? kind.encode() : -1;
                kind.finish(value);
                return;
            }
            DISPLAY_ERROR(message::ILLEGAL_ENTRY);
            // Editing resumes at the first failing part; for 02/29 in a non-leap year month and
            // day pass, so failing is 3.
            step = {1, failing, false};
            continue;
        }
        step.current = step.next;
        kind.edit(k, step.current);
        CLEAR_ERROR();
        // Returning before react and encode leaves the caller's value unwritten, even when earlier
        // parts were changed.
        if (k == key::ESCAPE || k == key::HELP) return;
        kind.react(k, step);
    }
}

}  // namespace dorb::fields
