#pragma once
// What became of the writes under way, so that each can say how it ended: for each running
// group write, for the set command pending and for write-all, the commands the drive did not
// confirm and those not sent because their value was invalid. The sequencer fills it; the
// window reports a write once it has ended.

#include <array>
#include <vector>

#include "protocol/stage_tables.h"

namespace pellam::protocol {

// Why a write was stopped before its last stage.
enum class WriteStop {
    None,               // it ran to its end
    DriveCommand,       // a command the person clicked went first
    Silence,            // the drive stayed silent to the silence limit (write-all only)
    PortClosed,         // the port button closed the port
    DeviceDisconnected, // the device went away
};

struct WriteTally {
    std::vector<int> confirmed;   // acknowledged by the drive
    std::vector<int> unconfirmed; // sent, but given up at the silence limit or stopped
    std::vector<int> invalid;     // not sent: the value did not convert or was out of range
    std::vector<int> notSent;     // stages the write did not reach: it was stopped
    WriteStop stop = WriteStop::None;

    bool complete() const { return unconfirmed.empty() && invalid.empty() && notSent.empty(); }
    void add(const WriteTally& other) {
        const auto append = [](std::vector<int>& to, const std::vector<int>& from) {
            to.insert(to.end(), from.begin(), from.end());
        };
        append(confirmed, other.confirmed);
        append(unconfirmed, other.unconfirmed);
        append(invalid, other.invalid);
        append(notSent, other.notSent);
        if (other.stop != WriteStop::None) {
            stop = other.stop;
        }
    }
};

// One write being followed: whether it runs, whether write-all started it, and its tally.
struct FollowedWrite {
    bool running = false;
    bool withinWriteAll = false;
    WriteTally tally;
};

// Who queued the pending command, so that a frame given up or not sent is counted against
// its write: a group write, a set command, or neither (a poll, a read, a run request).
enum class WriteOrigin { None, Group, SetCommand };

struct WriteResults {
    std::array<FollowedWrite, 5> groups; // by Sequence: position, speed, current, general, factory
    FollowedWrite setCommand;
    int setCommandCode = 0;
    WriteTally writeAll;

    WriteOrigin origin = WriteOrigin::None;
    Sequence originGroup = Sequence::PositionGroup;
    int originCommand = 0;

    static bool isGroup(Sequence sequence) {
        return static_cast<std::size_t>(sequence) < std::tuple_size_v<decltype(groups)>;
    }
    FollowedWrite& group(Sequence sequence) { return groups[static_cast<std::size_t>(sequence)]; }
};

} // namespace pellam::protocol
