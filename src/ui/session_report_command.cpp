// "导出报告" ("Export report"), in the File menu and the log window: the person picks a file
// name and the session's report is saved there as one HTML page, under the .html extension,
// as the window holds it once the name is chosen.

#include <string>

#include "files/atomic_save.h"
#include "files/text_file.h"
#include "form/texts.h"
#include "record/session_report.h"
#include "ui/files/parameter_values.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr const char* kReportFilter = "(HTML)*.html|*.html";

} // namespace

record::SessionReport gatherSessionReport(const TFrmMain& form) {
    const CommissioningRecord& r = form.Record;
    record::SessionReport report;
    report.english = form.EnglishUi;
    report.created = r.Log.now();
    report.port = form.Comm1.CommName();
    report.portOpen = form.Comm1.isOpen();
    report.driveVersion = r.DriveVersionText;
    for (const files::ShownParameter& shown : captionedParameters(form)) {
        const drive::ParameterRow* row = drive::rowForKey(shown.key);
        report.parameters.push_back({shown.key, shown.caption, shown.unit, shown.shown,
                                     row != nullptr ? driveValue(form, *row) : std::nullopt});
    }
    report.changes.assign(r.Changes.begin(), r.Changes.end());
    report.alarms.assign(r.Alarms.entries().begin(), r.Alarms.entries().end());
    report.linkStatistics = record::linkStatisticsText(r.Link, form.EnglishUi);
    report.traces.assign(r.Traces.begin(), r.Traces.end());
    report.tracesLeftOut = r.TracesTaken - r.Traces.size();
    report.events.assign(r.Log.events().begin(), r.Log.events().end());
    report.eventsLeftOut = r.Log.recordedCount() - r.Log.events().size();
    return report;
}

void TFrmMain::ReportMenuItemClick() {
    Services.chooseFileToSave(kReportFilter, [this](const std::string& chosen) {
        const std::string path = files::withForcedExtension(chosen, ".html");
        files::saveFileAtomically(path, record::buildReportHtml(gatherSessionReport(*this)));
        recordEvent(RecordKind::FileSaved, path);
        using form::texts::ReportSaved;
        ShowStatusMessage({ReportSaved.chinese + path, ReportSaved.english + path});
    });
}

} // namespace pellam::ui
