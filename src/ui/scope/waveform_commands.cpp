// The waveform file's commands on the oscilloscope tab: AddOSCToMemo builds the file text
// from the trace and the sampling settings, AddMemoToOSC applies a file's text and replots,
// and "保存数据" / "装载数据" move that text to and from the disk. The drive is not told.

#include <string>

#include "files/memo_file.h"
#include "form/errors.h"
#include "scope/sample_period_title.h"
#include "scope/waveform_file.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr const char* kOpenFilter = " (波形文件)*.osc|*.osc";
constexpr const char* kSaveFilter = "(波形文件)*.osc|*.osc";
constexpr const char* kExtension = ".osc";

// A list shows no selection for an index it does not have.
void selectChannel(form::ComboBox& list, int index) {
    list.ItemIndex = index >= 0 && index < static_cast<int>(list.Items.size()) ? index : -1;
}

} // namespace

void TFrmMain::AddOSCToMemo() {
    scope::WaveformTrace trace;
    trace.softwareVersion = About.Soft_versionLabel.Caption;
    trace.driveVersionText = versionEdit.Text;
    trace.driveVersion = Drive.DriveVersion;
    trace.cycle = CycleEdit.Text;
    trace.channel1Index = CH1ComboBox.ItemIndex;
    trace.channel1Name = CH1ComboBox.text();
    trace.channel2Index = CH2ComboBox.ItemIndex;
    trace.channel2Name = CH2ComboBox.text();
    trace.samples = Scope.ScopeSamples;
    Memo1.setText(scope::buildWaveformText(trace));
}

void TFrmMain::AddMemoToOSC() {
    const scope::WaveformReading reading = scope::readWaveformText(Memo1.text());
    if (reading.hasHeader) {
        CycleEdit.Text = reading.cycle;
        Label84.Caption = reading.periodLabel;
    }
    if (!reading.axisTitle.empty()) { // the period and the cycle are numbers
        Chart1.BottomAxisTitle = reading.axisTitle;
        Scope.SamplePeriodUs = scope::samplePeriodUs(reading.periodLabel, reading.cycle);
    }
    if (reading.channel1Index) {
        selectChannel(CH1ComboBox, *reading.channel1Index);
    }
    if (reading.channel2Index) {
        selectChannel(CH2ComboBox, *reading.channel2Index);
    }
    for (const scope::WaveformSample& sample : reading.samples) {
        Scope.ScopeSamples[sample.element] = sample.value;
    }
    if (reading.error) {
        throw form::EConvertError(reading.error->message); // the chart keeps its old plot
    }
    OSCShow();
}

void TFrmMain::loadWaveformFile(const std::string& path) {
    files::loadMemoFromFile(Memo1, path);
    AddMemoToOSC();
    recordEvent(RecordKind::FileOpened, path);
}

void TFrmMain::Button8Click() {
    AddOSCToMemo(); // the text is the trace as it was when the button was pressed
    Services.chooseFileToSave(kSaveFilter, [this](const std::string& chosen) {
        recordEvent(RecordKind::FileSaved, files::saveMemoToFile(Memo1, chosen, kExtension));
    });
}

void TFrmMain::Button9Click() {
    Services.chooseFileToOpen(kOpenFilter,
                              [this](const std::string& path) { loadWaveformFile(path); });
}

} // namespace pellam::ui
