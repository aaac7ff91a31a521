// The File menu's "比较..." ("Compare..."): the person picks a parameter file, and the compare
// window lists every parameter with the value the window shows, the value the drive last
// reported and the file's value. Nothing is applied or sent.

#include <string>

#include "drive/parameter_table.h"
#include "files/code_page.h"
#include "files/parameter_compare.h"
#include "files/parameter_file.h"
#include "files/text_file.h"
#include "form/errors.h"
#include "form/texts.h"
#include "ui/drive/field_check.h"
#include "ui/files/parameter_values.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr const char* kOpenFilter = " (数据文件)*.par|*.par";

} // namespace

files::ValuesByKey parameterFileValues(const std::string& path) {
    const files::ParameterReading reading =
        files::readParameterText(files::gbkToUtf8(files::readWholeFile(path)));
    if (reading.error) {
        throw form::EConvertError(reading.error->message);
    }
    files::ValuesByKey values;
    for (const files::ParameterEntry& entry : reading.entries) {
        values[entry.row->key] = entry.number && !drive::showsInEdit(*entry.row)
                                     ? std::to_string(*entry.number)
                                     : entry.value;
    }
    return values;
}

std::vector<files::ShownParameter> captionedParameters(const TFrmMain& w) {
    const std::vector<files::ParameterValue> values = shownFileValues(w);
    std::vector<files::ShownParameter> shown;
    std::size_t i = 0;
    for (const drive::ParameterRow& row : drive::fileRows()) {
        shown.push_back({row.key, fieldCaptionText(w, row),
                         std::string(form::fieldUnit(row.control)), values[i++].value});
    }
    return shown;
}

void TFrmMain::N9Click() {
    Services.chooseFileToOpen(kOpenFilter, [this](const std::string& path) {
        const files::ValuesByKey file = parameterFileValues(path);
        Services.showComparison(
            files::compareParameters(captionedParameters(*this), Drive.Reported, file), path,
            EnglishUi);
    });
}

} // namespace pellam::ui
