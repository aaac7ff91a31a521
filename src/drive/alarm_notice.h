#pragma once
// The texts said when a drive alarm comes on, by its status-word bit: the notice (which
// alarm, what it means, what to check first), which the lamp's tool tip repeats, and the
// guide's full entry behind the notice's button.

#include <cstdint>

#include "form/texts.h"

namespace pellam::drive {

// "Drive alarm: overvoltage", the meaning, and the first check, one a line; an unknown bit
// gives the first line without a name.
form::Message alarmNotice(std::uint16_t alarmBit);
// The name and meaning, then the likely causes and the checks in order, numbered; empty for
// an unknown bit.
form::Message alarmFullEntry(std::uint16_t alarmBit);

} // namespace pellam::drive
