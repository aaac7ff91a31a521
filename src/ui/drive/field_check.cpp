// Field checks on the window: every field a group write, a set-point, write-all, the step
// test or a capture sends is looked at before the first frame, and again when its frame is
// built (a text changed during a running write is converted then).
#include "ui/drive/field_check.h"

#include <algorithm>
#include <optional>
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

// A field refused: its row, what it holds, and what it may hold in both languages.
struct Offender {
    const drive::ParameterRow* row;
    std::string text;
    form::Message allowed;
};
using Offenders = std::vector<Offender>;

Offender rangeOffender(const TFrmMain& form, const drive::ParameterRow& row,
                       const std::string& text) {
    const std::string range = drive::rangeText(row, form.ControlMode);
    return {&row, text, {range, range}};
}

// The offset whose counts do not fit: "33333 counts, beyond 0~32767".
Offender countsOffender(const drive::ParameterRow& row, const std::string& text,
                        std::int64_t counts) {
    const auto filled = [counts](std::string pattern) {
        const auto& range = drive::EncoderOffsetCounts;
        pattern.replace(pattern.find("{counts}"), 8, std::to_string(counts));
        return pattern.replace(pattern.find("{range}"), 7,
                               std::to_string(range.low) + "~" + std::to_string(range.high));
    };
    using form::texts::OffsetCountsBeyond;
    return {&row, text, {filled(OffsetCountsBeyond.chinese), filled(OffsetCountsBeyond.english)}};
}

// One line of the range message: the field, what it holds and what it may hold.
std::string offenderLine(const Offender& offender, bool english) {
    const std::string& allowed = offender.allowed.in(english);
    return captionIn(*offender.row, english) + " \"" + offender.text + "\" " +
           (english ? "(" + allowed + ")" : "（" + allowed + "）");
}

std::string rangeMessage(const Offenders& offenders, bool english) {
    std::string message = form::texts::ValueOutOfRange.in(english);
    for (const Offender& offender : offenders) {
        message += "\n" + offenderLine(offender, english);
    }
    return message;
}

const drive::ParameterRow& rowOf(const char* key) {
    return *drive::rowForKey(key);
}

// The number in a field that passed its check; nothing when it did not.
std::optional<std::int32_t> validNumber(const TFrmMain& form, const drive::ParameterRow& row) {
    const drive::FieldCheck check =
        drive::checkFieldText(row, form.control<form::Edit>(row.control).Text, form.ControlMode);
    if (check.fault != drive::FieldFault::None) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(check.value);
}

// The encoder offset as counts, when the three fields it is made of hold valid numbers and
// the counts do not fit the frame; these are the line count and pole pairs about to be
// written, not the drive's.
std::optional<Offender> offsetOffender(const TFrmMain& form) {
    const drive::ParameterRow& offset = rowOf("Enc_Offset");
    const auto degrees = validNumber(form, offset);
    const auto lines = validNumber(form, rowOf("EncPpr"));
    const auto poles = validNumber(form, rowOf("Enc_Poles"));
    if (!degrees || !lines || !poles) {
        return std::nullopt; // each field that failed is listed for itself
    }
    const drive::FieldCheck counts = drive::encoderOffsetCounts(*lines, *poles, *degrees);
    if (counts.fault == drive::FieldFault::None) {
        return std::nullopt;
    }
    return countsOffender(offset, form.control<form::Edit>(offset.control).Text, counts.value);
}

bool listed(const Offenders& offenders, const drive::ParameterRow* row) {
    return std::any_of(offenders.begin(), offenders.end(),
                       [row](const Offender& o) { return o.row == row; });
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
    const drive::FieldCheck check = drive::checkFieldText(row, text, form.ControlMode);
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
    throw form::ERangeError(rangeMessage({rangeOffender(form, row, text)}, form.EnglishUi),
                            fieldDetail(row));
}

std::int32_t checkedEncoderOffsetCounts(TFrmMain& form) {
    const drive::ParameterRow& offset = rowOf("Enc_Offset");
    const auto degrees = static_cast<std::int32_t>(checkedFieldValue(form, offset));
    const auto lines = static_cast<std::int32_t>(checkedFieldValue(form, rowOf("EncPpr")));
    const auto poles = static_cast<std::int32_t>(checkedFieldValue(form, rowOf("Enc_Poles")));
    const drive::FieldCheck counts = drive::encoderOffsetCounts(lines, poles, degrees);
    if (counts.fault != drive::FieldFault::None) {
        const std::string& text = form.control<form::Edit>(offset.control).Text;
        throw form::ERangeError(
            rangeMessage({countsOffender(offset, text, counts.value)}, form.EnglishUi),
            fieldDetail(offset));
    }
    return static_cast<std::int32_t>(counts.value);
}

bool fieldsValidFor(TFrmMain& form, std::initializer_list<const protocol::StageTable*> tables) {
    Offenders offenders;
    bool sendsOffset = false;
    for (const protocol::StageTable* table : tables) {
        for (const drive::ParameterRow* row : drive::fieldsSentBy(*table)) {
            const std::string& text = form.control<form::Edit>(row->control).Text;
            sendsOffset = sendsOffset || row->scaling == drive::Scaling::EncoderOffset;
            if (!listed(offenders, row) &&
                drive::checkFieldText(*row, text, form.ControlMode).fault !=
                    drive::FieldFault::None) {
                offenders.push_back(rangeOffender(form, *row, text));
            }
        }
    }
    if (sendsOffset) {
        if (auto offender = offsetOffender(form)) {
            offenders.push_back(std::move(*offender));
        }
    }
    if (offenders.empty()) {
        return true;
    }
    form.Services.showMessage(rangeMessage(offenders, form.EnglishUi));
    return false;
}

} // namespace pellam::ui
