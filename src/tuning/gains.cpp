/*
 * Maps each speed-loop gain to its name, write code and upper bound through one table of member
 * pointers, so the change list, the full write list and the range check all walk the same four
 * rows in the same order.
 */
#include "tuning/gains.h"

#include "protocol/command_vocabulary.h"

namespace pellam::tuning {
namespace {

// One table row: `member` points into Gains, so a single loop reads the same field of any Gains
// value.
struct GainRow {
    const char* name;
    int command;
    std::int32_t Gains::*member;
    std::int32_t maximum;
};

// The drive's order of the speed loop's gains, each with its own single-value frame.
constexpr std::array<GainRow, 4> kGainRows{{
    {"KpV", protocol::CmdKpV, &Gains::kpv, 32767},
    {"KiV", protocol::CmdKiV, &Gains::kiv, 32767},
    {"KdV", protocol::CmdKdV, &Gains::kdv, 32767},
    {"ILimit", protocol::CmdSpeedGroupCurrentLimit, &Gains::ilimit, 300},
}};

} // namespace

// Compares field by field in table order; equal Gains give an empty list, and only the wanted
// value goes into a write.
std::vector<GainWrite> changedGains(const Gains& held, const Gains& wanted) {
    std::vector<GainWrite> writes;
    for (const GainRow& row : kGainRows) {
        if (held.*row.member != wanted.*row.member) {
            writes.push_back({row.name, row.command, wanted.*row.member});
        }
    }
    return writes;
}

std::vector<GainWrite> allGains(const Gains& wanted) {
    std::vector<GainWrite> writes;
    for (const GainRow& row : kGainRows) {
        writes.push_back({row.name, row.command, wanted.*row.member});
    }
    return writes;
}

// Both ends are checked, so a negative value fails too; with KiV at 40000 and ILimit at 301, "KiV"
// comes back, being first in the table.
const char* gainOutOfRange(const Gains& gains) {
    for (const GainRow& row : kGainRows) {
        const std::int32_t value = gains.*row.member;
        if (value < 0 || value > row.maximum) {
            return row.name;
        }
    }
    return nullptr;
}

} // namespace pellam::tuning
