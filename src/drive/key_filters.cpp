/*
 * Holds a fixed table of the window's filtered edits with their key sets, plus the single rule
 * that filters a typed key for either set. filterKey lets the minus sign through only for Signed
 * and hands every other key to the unsigned rule, which returns the key or '\0'.
 */
#include "drive/key_filters.h"

#include <array>

namespace pellam::drive {

namespace {

// Backspace (character 8) is let through so that deleting still works in a filtered edit.
constexpr char Backspace = 8;

// '\0' marks a discarded key. The blank and the point pass in both sets.
char unsignedKey(char key) {
    const bool passes = key == Backspace || key == ' ' || key == '.' || (key >= '0' && key <= '9');
    return passes ? key : '\0';
}

// The array size must match the entries: 24 on the parameter tab, 5 on the factory tab and 3 on
// the oscilloscope tab make 32. Adding an entry without raising the size fails to compile.
constexpr std::array<FilteredEdit, 32> FilteredEdits{{
    // Parameter tab
    {"Pos_SetEdit", KeySet::Signed},
    {"PosAccEdit", KeySet::Unsigned},
    {"PosDecEdit", KeySet::Unsigned},
    {"Ele_gear_NumEdit", KeySet::Unsigned},
    {"Ele_gear_DenEdit", KeySet::Unsigned},
    {"KpPEdit", KeySet::Unsigned},
    {"KdPEdit", KeySet::Unsigned},
    {"KfPEdit", KeySet::Unsigned},
    {"VLimitEdit", KeySet::Unsigned},
    {"Speed_SetEdit", KeySet::Signed},
    {"SpdAccEdit", KeySet::Unsigned},
    {"SpdDecEdit", KeySet::Unsigned},
    {"KpVEdit", KeySet::Unsigned},
    {"KiVEdit", KeySet::Unsigned},
    {"KdVEdit", KeySet::Unsigned},
    {"ILimitEdit", KeySet::Unsigned},
    {"T_ReEdit", KeySet::Unsigned},
    {"Iq_SetEdit", KeySet::Signed},
    {"KpIqEdit", KeySet::Unsigned},
    {"KiIqEdit", KeySet::Unsigned},
    {"AI_deadEdit", KeySet::Unsigned},
    {"AI_repairNEdit", KeySet::Unsigned},
    {"AI_repairPEdit", KeySet::Unsigned},
    {"Pos_completeEdit", KeySet::Unsigned},
    // Factory tab
    {"EncPprEdit", KeySet::Signed},
    {"Enc_Offset_tempEdit", KeySet::Unsigned},
    {"current_scaleEdit", KeySet::Unsigned},
    {"Uart_IqNEdit", KeySet::Unsigned},
    {"IqLimitEdit", KeySet::Unsigned},
    // Oscilloscope tab: sample period and step test
    {"CycleEdit", KeySet::Unsigned},
    {"DataEdit", KeySet::Signed},
    {"TimeEdit", KeySet::Unsigned},
}};

} // namespace

std::span<const FilteredEdit> filteredEdits() {
    return FilteredEdits;
}

// The minus check comes first, so an Unsigned edit drops '-' through unsignedKey.
char filterKey(KeySet set, char key) {
    return set == KeySet::Signed && key == '-' ? key : unsignedKey(key);
}

} // namespace pellam::drive
