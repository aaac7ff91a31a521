// The trace tools in the row above the chart and in its context menu: a reference trace
// kept (or loaded from a waveform file) and drawn faded behind the next captures, the trace
// exported as CSV or the chart as a picture, and the zoom reset. The drive is not told.

#include <algorithm>
#include <functional>
#include <string>

#include "files/atomic_save.h"
#include "files/memo_file.h"
#include "files/text_file.h"
#include "form/errors.h"
#include "form/texts.h"
#include "scope/sample_period_title.h"
#include "scope/trace_csv.h"
#include "scope/waveform_file.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr const char* kWaveformOpenFilter = " (波形文件)*.osc|*.osc";
constexpr const char* kCsvFilter = "(CSV)*.csv|*.csv";
constexpr const char* kPngFilter = "(PNG)*.png|*.png";
constexpr const char* kSvgFilter = "(SVG)*.svg|*.svg";

// The reference's points, one series per channel; none while there is no reference.
void plotReference(form::Chart& chart, const std::optional<scope::ReferenceTrace>& reference) {
    chart.ReferenceSeries1.Points.clear();
    chart.ReferenceSeries2.Points.clear();
    if (reference) {
        for (std::size_t i = 0; i < scope::PointsPerChannel; ++i) {
            chart.ReferenceSeries1.Points.push_back(
                {static_cast<double>(reference->samples[i]), std::to_string(i), form::clDefault});
            chart.ReferenceSeries2.Points.push_back(
                {static_cast<double>(reference->samples[scope::PointsPerChannel + i]),
                 std::to_string(i), form::clDefault});
        }
    }
    ++chart.Revision;
}

// A list's entry at an index, "" for none.
std::string entryAt(const form::ComboBox& list, int index) {
    return index >= 0 && index < static_cast<int>(list.Items.size())
               ? list.Items[static_cast<std::size_t>(index)]
               : std::string();
}

} // namespace

void TFrmMain::RefSetButtonClick() {
    Scope.Reference = scope::ReferenceTrace{Scope.ScopeSamples, CH1ComboBox.ItemIndex,
                                            CH2ComboBox.ItemIndex, Scope.SamplePeriodUs};
    plotReference(Chart1, Scope.Reference);
    showStepFigures();
    showSharedScale();
}

void TFrmMain::RefClearButtonClick() {
    Scope.Reference.reset();
    plotReference(Chart1, Scope.Reference);
    showStepFigures();
    showSharedScale();
}

void TFrmMain::RefLoadButtonClick() {
    Services.chooseFileToOpen(kWaveformOpenFilter,
                              [this](const std::string& path) { loadReferenceFile(path); });
}

// The file's samples, channels and period become the reference; the trace on the chart and
// the sampling settings stay as they are. A file that does not read whole leaves the
// reference as it was.
void TFrmMain::loadReferenceFile(const std::string& path) {
    files::loadMemoFromFile(Memo1, path);
    const scope::WaveformReading reading = scope::readWaveformText(Memo1.text());
    if (reading.error) {
        throw form::EConvertError(reading.error->message);
    }
    scope::ReferenceTrace reference;
    for (const scope::WaveformSample& sample : reading.samples) {
        reference.samples[sample.element] = sample.value;
    }
    reference.channel1Index = reading.channel1Index.value_or(-1);
    reference.channel2Index = reading.channel2Index.value_or(-1);
    if (!reading.axisTitle.empty()) {
        reference.samplePeriodUs = scope::samplePeriodUs(reading.periodLabel, reading.cycle);
    }
    Scope.Reference = reference;
    plotReference(Chart1, Scope.Reference);
    showStepFigures();
    showSharedScale();
}

void TFrmMain::CsvExportButtonClick() {
    // The text is the trace as it was when the button was pressed.
    const int ch1 = CH1ComboBox.ItemIndex;
    const int ch2 = CH2ComboBox.ItemIndex;
    const std::string csv =
        scope::buildTraceCsv({entryAt(CH1ComboBox, ch1), scope::channelUnit(ch1), Scope.channel1()},
                             {entryAt(CH2ComboBox, ch2), scope::channelUnit(ch2), Scope.channel2()},
                             Scope.SamplePeriodUs);
    Services.chooseFileToSave(kCsvFilter, [csv](const std::string& chosen) {
        files::saveFileAtomically(files::withForcedExtension(chosen, ".csv"), csv);
    });
}

void TFrmMain::PictureExportButtonClick() {
    exportChartPicture(PictureFormat::Png);
}

void TFrmMain::exportChartPicture(PictureFormat format) {
    const bool png = format == PictureFormat::Png;
    Services.chooseFileToSave(
        png ? kPngFilter : kSvgFilter, [this, format, png](const std::string& chosen) {
            // Drawn once the name is chosen, so the picture is the chart as it is then.
            const std::string picture = Services.chartPicture(Chart1.name(), format);
            files::saveFileAtomically(files::withForcedExtension(chosen, png ? ".png" : ".svg"),
                                      picture);
        });
}

void TFrmMain::ZoomResetButtonClick() {
    ++Chart1.ViewResets;
}

void TFrmMain::fillChartMenu() {
    namespace t = form::texts;
    const auto command = [this](const form::TextPair& caption, std::function<void()> onClick) {
        return form::ChartMenuEntry{caption.in(EnglishUi), std::move(onClick), std::nullopt, {}};
    };
    const auto entry = [this, &command](const form::TextPair& caption,
                                        void (TFrmMain::*handler)()) {
        return command(caption, [this, handler] { (this->*handler)(); });
    };
    // A toggle shows the state of its box in the row above the chart and clicks it.
    const auto toggle = [this](const form::TextPair& caption, form::CheckBox& box) {
        return form::ChartMenuEntry{
            caption.in(EnglishUi), [&box] { box.click(); }, box.checked(), {}};
    };
    const auto cursorHere = [this](const form::TextPair& caption, int cursor) {
        return form::ChartMenuEntry{caption.in(EnglishUi),
                                    {},
                                    std::nullopt,
                                    [this, cursor](int sample) { placeCursor(cursor, sample); }};
    };
    Chart1.Menu = {
        entry(t::MenuSetReference, &TFrmMain::RefSetButtonClick),
        entry(t::MenuClearReference, &TFrmMain::RefClearButtonClick),
        entry(t::MenuLoadReference, &TFrmMain::RefLoadButtonClick),
        entry(t::MenuExportCsv, &TFrmMain::CsvExportButtonClick),
        command(t::MenuExportPng, [this] { exportChartPicture(PictureFormat::Png); }),
        command(t::MenuExportSvg, [this] { exportChartPicture(PictureFormat::Svg); }),
        entry(t::MenuResetView, &TFrmMain::ZoomResetButtonClick),
        toggle(t::MenuMillisecondAxis, MsAxisCheckBox),
        toggle(t::MenuCursors, CursorsCheckBox),
        cursorHere(t::MenuFirstCursorHere, 0),
        cursorHere(t::MenuSecondCursorHere, 1),
    };
}

} // namespace pellam::ui
