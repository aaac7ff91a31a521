#pragma once
// Which drive is on the line: its software version as a number (202 for 2.02), 0 until the
// version reply or a parameter file brings one. Several features depend on the version.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "drive/parameter_set_arrival.h"

namespace pellam::drive {

struct DriveIdentity {
    std::int32_t DriveVersion = 0;
    // The parameter set the drive last reported, by file key, each value as the window showed
    // it once the set was applied (an edit's text, a word or choice as a number); a write that
    // the drive confirmed in full takes over the values written. Empty before the first read.
    std::map<std::string, std::string> Reported;

    // Since the port was opened: whether the version reply came, and whether the window
    // holds a whole parameter set: every reply code of the parameter table arrived in a
    // group that passed its check (over one parameter block or several), or a parameter file
    // was opened. Write-all refuses to write a set that is not known: edits that were never
    // filled would write their zeros into the drive.
    bool VersionRead = false;
    bool ParameterSetKnown = false;
    ParameterSetArrival Arrived;

    // The drive's control source as far as the window knows it since the port was opened:
    // last reported (Enb_word in a parameter block) or last sent in an Enb_word frame;
    // nothing before either. External when set. What the source list shows may differ (a
    // choice not yet sent, an opened file's).
    std::optional<bool> ExternalSource;

    // A parameter group with this reply code arrived with a good check.
    void takeParameterReply(int replyCode) {
        Arrived.take(replyCode);
        ParameterSetKnown = Arrived.complete();
    }
    // The parameter file, once opened, calls this: its values are a whole set.
    void markParameterSetKnown() {
        Arrived.takeAll();
        ParameterSetKnown = true;
    }
    // A new connection: nothing of it has been read yet.
    void portOpened() {
        VersionRead = false;
        ParameterSetKnown = false;
        Arrived.clear();
        ExternalSource.reset();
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
