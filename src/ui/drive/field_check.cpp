// Field checks on the window: every field a group write, a set-point or write-all sends is
// looked at before the first frame, and again when its frame is built (a text changed
// during a running write is converted then).
#include "ui/drive/field_check.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "drive/field_value.h"
#include "form/conversions.h"
#include "form/texts.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

std::string captionIn(const drive::ParameterRow& row, bool english) {
    const form::TextPair* caption = form::fieldCaption(row.control);
    return caption != nullptr ? caption->in(english) : std::string(row.control);
}

// One line of the range message: the field, what it holds and what it may hold.
std::string offenderLine(const drive::ParameterRow& row, const std::string& text, bool english) {
    const std::string range = drive::rangeText(row);
    return captionIn(row, english) + " \"" + text + "\" " +
           (english ? "(" + range + ")" : "（" + range + "）");
}

using Offenders = std::vector<std::pair<const drive::ParameterRow*, std::string>>;

std::string rangeMessage(const Offenders& offenders, bool english) {
    std::string message = form::texts::ValueOutOfRange.in(english);
    for (const auto& [row, text] : offenders) {
        message += "\n" + offenderLine(*row, text, english);
    }
    return message;
}

} // namespace

std::string fieldCaptionText(const TFrmMain& form, const drive::ParameterRow& row) {
    return captionIn(row, form.EnglishUi);
}

form::ErrorDetail fieldDetail(const drive::ParameterRow& row) {
    return {std::string(form::texts::FieldDetail.chinese) + captionIn(row, false),
            std::string(form::texts::FieldDetail.english) + captionIn(row, true)};
}

std::int64_t checkedFieldValue(TFrmMain& form, const drive::ParameterRow& row) {
    const std::string& text = form.control<form::Edit>(row.control).Text;
    const drive::FieldCheck check = drive::checkFieldText(row, text);
    switch (check.fault) {
    case drive::FieldFault::None:
        return check.value;
    case drive::FieldFault::NotANumber:
        try {
            form::StrToInt(text); // the runtime's own text for it
        } catch (const form::EConvertError& e) {
            throw form::EConvertError(e.what(), fieldDetail(row));
        }
        throw form::EConvertError("'" + text + "' is not a valid integer value", fieldDetail(row));
    case drive::FieldFault::OutOfRange:
        break;
    }
    throw form::ERangeError(rangeMessage({{&row, text}}, form.EnglishUi), fieldDetail(row));
}

bool fieldsValidFor(TFrmMain& form, std::initializer_list<const protocol::StageTable*> tables) {
    Offenders offenders;
    for (const protocol::StageTable* table : tables) {
        for (const drive::ParameterRow* row : drive::fieldsSentBy(*table)) {
            const std::string& text = form.control<form::Edit>(row->control).Text;
            const bool listed = std::any_of(offenders.begin(), offenders.end(),
                                            [row](const auto& o) { return o.first == row; });
            if (!listed && drive::checkFieldText(*row, text).fault != drive::FieldFault::None) {
                offenders.emplace_back(row, text);
            }
        }
    }
    if (offenders.empty()) {
        return true;
    }
    form.Services.showMessage(rangeMessage(offenders, form.EnglishUi));
    return false;
}

} // namespace pellam::ui
