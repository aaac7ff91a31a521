// The File menu's "比较..." ("Compare..."): the person picks a parameter file, and the compare
// window lists every parameter with the value the window shows, the value the drive last
// reported and the file's value. Nothing is applied or sent.

#include <string>

#include "drive/parameter_table.h"
#include "files/code_page.h"
#include "files/parameter_compare.h"
#include "files/parameter_file.h"
#include "files/parameter_values.h"
#include "files/text_file.h"
#include "form/errors.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr const char* kOpenFilter = " (数据文件)*.par|*.par";

// A label's caption without the blanks and the colon around it ("  额定电压：" -> "额定电压").
std::string bareCaption(std::string caption) {
    for (const std::string colon : {"：", ":"}) {
        if (caption.ends_with(colon)) {
            caption.resize(caption.size() - colon.size());
        }
    }
    const auto first = caption.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : caption.substr(first);
}

// The caption of the label that names the control, else of the group that holds it, else
// the key.
std::string captionFor(const TFrmMain& w, const drive::ParameterRow& row) {
    const form::Control* control = w.find(row.control);
    for (const form::Control* c : w.controls()) {
        const auto* label = dynamic_cast<const form::Label*>(c);
        if (label != nullptr && label->FocusControl == control && !label->Caption.empty()) {
            return bareCaption(label->Caption);
        }
    }
    if (const auto* group = dynamic_cast<const form::GroupBox*>(control->Parent)) {
        if (!group->Caption.empty()) {
            return bareCaption(group->Caption);
        }
    }
    return row.key;
}

// The unit label beside an edit ("KpPEdit" has none, "Pos_completeEdit" has
// "Pos_completeUnitLabel").
std::string unitFor(const TFrmMain& w, const drive::ParameterRow& row) {
    std::string name = row.control;
    if (!name.ends_with("Edit")) {
        return {};
    }
    name.replace(name.size() - 4, 4, "UnitLabel");
    const auto* label = dynamic_cast<const form::Label*>(w.find(name));
    return label == nullptr ? std::string() : bareCaption(label->Caption);
}

// The file's values in the form the window stores them: an edit's text as read, a number
// key's converted number. A file that stops on a bad value is refused as a whole.
files::ValuesByKey fileValuesByKey(const std::string& path) {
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

} // namespace

std::vector<files::ShownParameter> captionedParameters(const TFrmMain& w) {
    const std::vector<files::ParameterValue> values = shownFileValues(w);
    std::vector<files::ShownParameter> shown;
    std::size_t i = 0;
    for (const drive::ParameterRow& row : fileRows()) {
        shown.push_back({row.key, captionFor(w, row), unitFor(w, row), values[i++].value});
    }
    return shown;
}

void TFrmMain::N9Click() {
    Services.chooseFileToOpen(kOpenFilter, [this](const std::string& path) {
        const files::ValuesByKey file = fileValuesByKey(path);
        Services.showComparison(
            files::compareParameters(captionedParameters(*this), Drive.Reported, file), path,
            EnglishUi);
    });
}

} // namespace pellam::ui
