#pragma once
// The speed loop's gains the tuning workbench edits, and which of them a change touches.
// Each gain goes to the drive in a single-value frame of its own, so a change sends only
// the frames of the gains that differ, never the rest of the speed group (set-point, torque
// reached, ramps).

#include <array>
#include <cstdint>
#include <vector>

namespace pellam::tuning {

struct Gains {
    std::int32_t kpv = 0;
    std::int32_t kiv = 0;
    std::int32_t kdv = 0;
    std::int32_t ilimit = 0; // % of the rated current
    bool operator==(const Gains&) const = default;
};

// One gain: its name as the drive's parameter table spells it and the write code of its frame.
struct GainWrite {
    const char* name;
    int command;
    std::int32_t value;
    bool operator==(const GainWrite& other) const {
        return command == other.command && value == other.value;
    }
};

// The frames that take a drive holding `held` to `wanted`, in the order KpV, KiV, KdV,
// ILimit; empty when nothing changed.
std::vector<GainWrite> changedGains(const Gains& held, const Gains& wanted);

// Every gain as a frame, in the same order (a drive whose gains are not known).
std::vector<GainWrite> allGains(const Gains& wanted);

// The range every gain must lie in before a frame goes out: 0..32767 for the three gains,
// 0..300 for ILimit. The first gain out of range, or nullptr.
const char* gainOutOfRange(const Gains& gains);

} // namespace pellam::tuning
