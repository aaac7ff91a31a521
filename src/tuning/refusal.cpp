// The texts of each refusal, from the program's one table of texts.
#include "refusal.h"

namespace pellam::tuning {

// Maps each refusal to two texts from the program's text table: why the tuning stopped and what to
// change; the switch names every Refusal enumerator.
RefusalText refusalText(Refusal refusal) {
    namespace t = form::texts;
    switch (refusal) {
    case Refusal::badInput:
        return {t::TuneBadInput, t::TuneBadInputRemedy};
    case Refusal::noEdge:
        return {t::TuneNoEdge, t::TuneNoEdgeRemedy};
    case Refusal::fewSamples:
        return {t::TuneFewSamples, t::TuneFewSamplesRemedy};
    case Refusal::currentAtLimit:
        return {t::TuneCurrentAtLimit, t::TuneCurrentAtLimitRemedy};
    case Refusal::tooNoisy:
        return {t::TuneTooNoisy, t::TuneTooNoisyRemedy};
    case Refusal::notPiForm:
        return {t::TuneNotPiForm, t::TuneNotPiFormRemedy};
    case Refusal::gainZero:
        return {t::TuneGainZero, t::TuneGainZeroRemedy};
    case Refusal::unreachable:
        return {t::TuneUnreachable, t::TuneUnreachableRemedy};
    case Refusal::noWholePeriods:
        return {t::TuneNoWholePeriods, t::TuneNoWholePeriodsRemedy};
    }
    // Reached only for a value outside the named enumerators, such as one cast from an integer,
    // and then falls back to the bad-input texts.
    return {t::TuneBadInput, t::TuneBadInputRemedy};
}

} // namespace pellam::tuning
