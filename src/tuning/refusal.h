#pragma once
// Why an identification, a design or a measurement plan stops instead of giving a figure, and
// the texts that say it and what to change.

#include "form/texts.h"

namespace pellam::tuning {

enum class Refusal {
    badInput,       // channels missing or of different lengths
    noEdge,         // the reference does not jump in the window
    fewSamples,     // the response after an edge spans too few samples
    currentAtLimit, // the current sits at its limit for more than a tenth of the window
    tooNoisy,       // the fit explains too little of the data
    notPiForm,      // the drive's output does not follow a PI law of the speed error
    gainZero,       // a gain is 0, so its scale cannot be learned
    unreachable,    // no gains give the response asked for
    noWholePeriods, // no cycle and switching time fit whole periods in the window
};

struct RefusalText {
    form::TextPair why;
    form::TextPair remedy;
};

RefusalText refusalText(Refusal refusal);

} // namespace pellam::tuning
