#pragma once
// The window's side of the field checks: a field's text taken as its number with the errors
// the person sees, and the check of everything a write will send before its first frame.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "drive/parameter_table.h"
#include "form/errors.h"
#include "protocol/stage_tables.h"

namespace pellam::ui {

class TFrmMain;

// The caption a message gives a row's field, in the window's language.
std::string fieldCaptionText(const TFrmMain& form, const drive::ParameterRow& row);

// The error detail naming a row's field, for the box under a conversion error.
form::ErrorDetail fieldDetail(const drive::ParameterRow& row);

// The number the row's edit holds, in the control's units. Throws EConvertError (the
// runtime's text, the field's caption as the detail) when the text is no number, and
// ERangeError (the range message with this one field) when it lies outside the range.
std::int64_t checkedFieldValue(TFrmMain& form, const drive::ParameterRow& row);

// The encoder offset in counts, from the degrees, the line count and the pole pairs the
// edits hold now: the values the factory group is about to write, not the drive's. Throws as
// checkedFieldValue for each of the three fields, and ERangeError when the counts do not
// fit their frame.
std::int32_t checkedEncoderOffsetCounts(TFrmMain& form);

// Checks every field the sequences will send (the encoder offset's counts too). When any is no
// number or out of range, shows one message listing each of them with its range and returns false:
// nothing may be sent.
bool fieldsValidFor(TFrmMain& form, std::initializer_list<const protocol::StageTable*> tables);

// Starts a group write (its counter at 1, the progress bar at 0) once every field it sends
// passed the check above.
void startGroupWrite(TFrmMain& form, const protocol::StageTable& group);

} // namespace pellam::ui
