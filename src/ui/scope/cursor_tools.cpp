// The chart's cursors and its millisecond time axis: the two toggles beside the sample
// period (and their context-menu entries), a cursor dragged on the chart or placed from the
// menu, and the readout and axis they show, composed again after every plot, toggle and
// language switch. The drive is not told.

#include <cmath>
#include <string>

#include "form/texts.h"
#include "scope/sample_period_title.h"
#include "scope/trace_cursors.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr double kMicrosecondsPerMs = 1000;

std::string_view readoutUnit(int listIndex) {
    return scope::isSpeedChannel(listIndex) ? "rpm" : "";
}

} // namespace

void TFrmMain::CursorsCheckBoxClick() {
    Chart1.Cursors.Visible = CursorsCheckBox.checked();
    showCursorsAndTimeAxis();
    fillChartMenu();
}

void TFrmMain::MsAxisCheckBoxClick() {
    showCursorsAndTimeAxis();
    fillChartMenu();
}

void TFrmMain::moveCursor(int cursor, int sample) {
    if (cursor != 0 && cursor != 1) {
        return;
    }
    Chart1.Cursors.Samples[static_cast<std::size_t>(cursor)] = scope::cursorSample(sample);
    showCursorsAndTimeAxis();
}

void TFrmMain::placeCursor(int cursor, int sample) {
    CursorsCheckBox.setChecked(true); // shows them, as its click does
    moveCursor(cursor, sample);
}

// Milliseconds only for a trace whose sample period is known and above 0: the axis shows
// that trace's period in its title, so ticks and title always belong to the plotted trace.
void TFrmMain::showCursorsAndTimeAxis() {
    const double periodUs = Scope.SamplePeriodUs;
    const bool inMs = MsAxisCheckBox.checked() && std::isfinite(periodUs) && periodUs > 0;
    Chart1.MillisecondsPerSample = inMs ? periodUs / kMicrosecondsPerMs : 0;
    Chart1.MillisecondAxisTitle =
        inMs ? std::string(form::texts::MillisecondAxisTitle.in(EnglishUi)) + "  " +
                   scope::sampleAxisTitle(periodUs)
             : std::string();
    if (!Chart1.Cursors.Visible) {
        Chart1.CursorReadout.clear();
        return;
    }
    const scope::CursorReading reading =
        scope::readCursors(Scope.channel1(), Scope.channel2(), Chart1.Cursors.Samples, periodUs);
    Chart1.CursorReadout = scope::cursorReadoutText(
        reading, {readoutUnit(CH1ComboBox.ItemIndex), readoutUnit(CH2ComboBox.ItemIndex)}, inMs,
        EnglishUi);
}

} // namespace pellam::ui
