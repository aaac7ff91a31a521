#pragma once
// The message shown when a drive alarm comes on: which alarm, by its status-word bit. The
// one place its text is made, so that what it says about an alarm grows here.

#include <cstdint>

#include "form/texts.h"

namespace pellam::drive {

// The notice for one alarm bit of the status word (StatusOvervoltage ...); an unknown bit
// gives the notice without a name.
form::Message alarmNotice(std::uint16_t alarmBit);

} // namespace pellam::drive
