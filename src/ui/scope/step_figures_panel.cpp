// The step-response panel over the chart: the figures of the trace when its channels are a
// reference and its feedback and the reference holds a step, and those of the reference
// trace under them, shown after every plot, reference change and language switch.

#include "form/texts.h"
#include "scope/step_figures_text.h"
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::showStepFigures() {
    std::string notes;
    if (const auto line = scope::traceFiguresLine(
            form::texts::StepFiguresOfTrace.in(EnglishUi), Scope.ScopeSamples,
            CH1ComboBox.ItemIndex, CH2ComboBox.ItemIndex, Scope.SamplePeriodUs, EnglishUi)) {
        notes = *line;
    }
    if (Scope.Reference) {
        const scope::ReferenceTrace& r = *Scope.Reference;
        if (const auto line = scope::traceFiguresLine(
                form::texts::StepFiguresOfReference.in(EnglishUi), r.samples, r.channel1Index,
                r.channel2Index, r.samplePeriodUs, EnglishUi)) {
            notes += (notes.empty() ? "" : "\n") + *line;
        }
    }
    Chart1.Notes = notes;
}

} // namespace pellam::ui
