#pragma once
// Which drive is on the line: its software version as a number (202 for 2.02), 0 until the
// version reply or a parameter file brings one. Several features depend on the version.

#include <cstdint>
#include <map>
#include <string>

namespace pellam::drive {

struct DriveIdentity {
    std::int32_t DriveVersion = 0;
    // The parameter set the drive last reported, by file key, each value as the window showed
    // it once the set was applied (an edit's text, a word or choice as a number); a write that
    // the drive confirmed in full takes over the values written. Empty before the first read.
    std::map<std::string, std::string> Reported;

    // Since the port was opened: whether the version reply came, and whether the window
    // holds a whole parameter set (a parameter block in which every group passed its check,
    // or a parameter file). Write-all refuses to write a set that is not known: edits that
    // were never filled would write their zeros into the drive.
    bool VersionRead = false;
    bool ParameterSetKnown = false;

    // The parameter file, once opened, calls this: its values are a whole set.
    void markParameterSetKnown() { ParameterSetKnown = true; }
    // A new connection: nothing of it has been read yet.
    void portOpened() {
        VersionRead = false;
        ParameterSetKnown = false;
    }

    // Position clear came with software 2.02.
    bool hasPositionClear() const { return DriveVersion >= 202; }
    // Pulse input mode, torque-reached level and encoder type came with software 2.03.
    bool hasVersion203Features() const { return DriveVersion >= 203; }
    // The 8.00 series: other rated voltages, a 62.5 us sampling cycle, and the torque-reached
    // level and encoder type kept as they are.
    bool isSeries800() const { return DriveVersion >= 800; }
};

} // namespace pellam::drive
