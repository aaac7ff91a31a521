#pragma once
// Moving one parameter between its control and its register, as the parameter table
// describes it: what a frame carries, what a group stage takes from a control, and what a
// reply shows. The sequencer and the reply decoder are built on these three operations.

#include <cstdint>

#include "drive/parameter_table.h"

namespace pellam::ui {
class TFrmMain;
}

namespace pellam::protocol {

// The register value the row's control asks for now, kept as the row's held value when it
// has one. Reads the control's text (throws EConvertError when it is not a whole number;
// the encoder offset throws EMathError without pole pairs). The rated current first gets
// ".0" appended to its edit when it has no ".". The two packed words are kept by their own
// handlers, so for them this is the held word.
std::int32_t takeFromControl(ui::TFrmMain& form, const drive::ParameterRow& row);

// Shows a reply value v in the row's held value and control. A check box or radio button
// that changes counts as a click.
void showReply(ui::TFrmMain& form, const drive::ParameterRow& row, std::int16_t v);

// The 16-bit value a frame of this write code carries; false when no parameter is written
// under the code. Rows read at send time convert their control now.
bool frameValue(ui::TFrmMain& form, int writeCode, std::int16_t& value);

} // namespace pellam::protocol
