#pragma once
// Moving one parameter between its control and its register, as the parameter table
// describes it: what a frame carries, what a group stage takes from a control, and what a
// reply shows, and the frame of a pending command. The sequencer and the reply decoder are
// built on these operations. Each row names its control; the window finds it by that name.

#include <cstdint>
#include <optional>
#include <string>

#include "drive/parameter_table.h"

namespace pellam::ui {

class TFrmMain;

// The register value the row's control asks for now, kept as the row's held value when it
// has one. Reads the control's text (throws EConvertError when it is not a whole number,
// ERangeError when it lies outside its range; the encoder offset is converted with the line
// count and pole pairs of their edits, and refused when its counts do not fit the frame).
// The rated current first gets
// ".0" appended to its edit when it has no ".". The two packed words are kept by their own
// handlers, so for them this is the held word.
std::int32_t takeFromControl(TFrmMain& form, const drive::ParameterRow& row);

// Shows a reply value v in the row's held value and control. A check box or radio button
// that changes counts as a click.
void showReply(TFrmMain& form, const drive::ParameterRow& row, std::int16_t v);

// The 16-bit value a frame of this write code carries; false when no parameter is written
// under the code. Rows read at send time convert their control now.
bool frameValue(TFrmMain& form, int writeCode, std::int16_t& value);

// The frame for a pending command, built now (controls read at send time are converted
// now and may throw EConvertError); nullopt when the command sends nothing.
std::optional<std::string> buildFrame(TFrmMain& form, int command);

} // namespace pellam::ui
