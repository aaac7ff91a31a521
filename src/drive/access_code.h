#pragma once
// The access code that unlocks the factory parameters.
//
// It is a setting, looked up on every unlock attempt in this order:
//   1. the environment variable PELLAM_FACTORY_CODE, when set and not empty;
//   2. the first line of $XDG_CONFIG_HOME/pellam-servo/factory-code (or
//      ~/.config/pellam-servo/factory-code when XDG_CONFIG_HOME is unset, empty or not an
//      absolute path), when that line is not empty; a line end CR is not part of the code;
//   3. the built-in default.
// The code is never shown or logged; the comparison takes the whole text, letter case
// and blanks included.

#include <string>
#include <string_view>

namespace pellam::drive {

inline constexpr const char* FactoryCodeVariable = "PELLAM_FACTORY_CODE";

// The settings file that may hold the code ("" when no configuration folder is known).
std::string factoryCodeFilePath();

// The code in force, from the sources above.
std::string factoryAccessCode();

// Whether the typed text is exactly the code in force.
bool matchesFactoryAccessCode(std::string_view typed);

// Equality whose running time does not depend on where the texts differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace pellam::drive
