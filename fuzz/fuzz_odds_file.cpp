// A DORB.odds file of arbitrary bytes: reading it never crashes, a model it accepts holds only
// values a fit can make, and that model written out reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "odds/model_file.h"

namespace {

using namespace dorb;

// The finite test on the log likelihood is needed beside the sign test: minus infinity is also <=
// 0. A likelihood is a product of probabilities, so its logarithm cannot be positive.
bool plausible(const odds::FittedLine& line) {
    return std::isfinite(line.a) && std::isfinite(line.b) && std::isfinite(line.log_likelihood) &&
           line.log_likelihood <= 0.0 && line.races >= 0;
}

// Compares exactly, without a tolerance, so the written text must keep every digit that matters.
// NaN would differ from itself, but plausible() has already ruled it out.
bool same(const odds::FittedLine& x, const odds::FittedLine& y) {
    return x.a == y.a && x.b == y.b && x.races == y.races && x.log_likelihood == y.log_likelihood;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enter_scratch_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::write_file("DORB.odds", data, size);
    odds::OddsModel model;
    const odds::ModelFileResult result = odds::read_model_file(odds::MODEL_FILE_NAME, model);
    if (result.status != odds::ModelFileStatus::read) {
        // The file was written a moment ago, so the only acceptable refusal is a malformed one,
        // and it must carry a reason.
        if (result.status != odds::ModelFileStatus::malformed) fuzz::fail("a written file unread");
        if (result.problem[0] == '\0') fuzz::fail("a malformed file without a reason");
        return 0;
    }
    // The morning line fit may rest on fewer races, even none: 40 and 0 pass, 40 and 41 fail.
    if (!plausible(model.score_only) || !plausible(model.with_morning_line) ||
        model.score_only.races < 1 || model.with_morning_line.races > model.score_only.races)
        fuzz::fail("a model no fit makes was accepted");
    if (!odds::write_model_file("again.odds", model)) fuzz::fail("the model cannot be written");
    // A fresh model, so a field the second read leaves unset cannot match by carrying over the
    // first.
    odds::OddsModel again;
    if (odds::read_model_file("again.odds", again).status != odds::ModelFileStatus::read ||
        !same(model.score_only, again.score_only) ||
        !same(model.with_morning_line, again.with_morning_line))
        fuzz::fail("the model written does not read back the same");
    return 0;
}
