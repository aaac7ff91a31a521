#pragma once
// What became of the writes under way, so that each can say how it ended: for each running
// group write, for the set command pending and for write-all, the commands the drive did not
// confirm and those not sent because their value was invalid. The sequencer fills it; the
// window reports a write once it has ended.

#include <array>
#include <vector>

#include "protocol/stage_tables.h"

namespace pellam::protocol {

struct WriteTally {
    std::vector<int> unconfirmed; // given up at the silence limit
    std::vector<int> invalid;     // not sent: the value did not convert or was out of range

    bool complete() const { return unconfirmed.empty() && invalid.empty(); }
    void add(const WriteTally& other) {
        unconfirmed.insert(unconfirmed.end(), other.unconfirmed.begin(), other.unconfirmed.end());
        invalid.insert(invalid.end(), other.invalid.begin(), other.invalid.end());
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
