#pragma once
// The command sequencer's state: the one pending command, the one-shot button request, the
// tick counters and one stage counter per sequence. Buttons leave requests and start
// sequences here; the 20 ms tick works them; the reply handling ends the exchanges.
// Everything starts at 0 and lives for the whole run.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "protocol/command_vocabulary.h"
#include "protocol/stage_tables.h"
#include "protocol/write_results.h"

namespace pellam::protocol {

struct SequencerState {
    std::int32_t ActiveCommand = 0;       // the command whose frame goes out until it is answered
    std::int32_t RequestedAction = 0;     // one-shot button request, taken when nothing is pending
    std::int32_t ResendTicks = 0;         // ticks since the pending frame last went out
    std::int32_t SilentTicks = 0;         // ticks without a recognised reply
    std::int32_t ScopeWaitTicks = 0;      // ticks left to wait for the scope block
    std::int32_t CaptureStartsInARow = 0; // capture-start frames sent with no other between
    std::uint16_t SlopeChanged = 0;       // ramp boxes clicked since their group last went out

    // Stage counters: 0 idle, else the stage reached.
    std::int32_t PositionGroupWrite = 0;
    std::int32_t SpeedGroupWrite = 0;
    std::int32_t CurrentGroupWrite = 0;
    std::int32_t GeneralGroupWrite = 0;
    std::int32_t FactoryGroupWrite = 0;
    std::int32_t WriteAllStage = 0;
    std::int32_t ScopeCaptureStage = 0;
    std::int32_t StepTestStage = 0;

    // How the writes under way are going, so that each can say how it ended.
    WriteResults Results;
    // The silence limit was reached and no recognised reply has come since.
    bool ComFault = false;

    // The stage counter of a sequence.
    std::int32_t& counter(Sequence sequence) {
        switch (sequence) {
        case Sequence::PositionGroup:
            return PositionGroupWrite;
        case Sequence::SpeedGroup:
            return SpeedGroupWrite;
        case Sequence::CurrentGroup:
            return CurrentGroupWrite;
        case Sequence::GeneralGroup:
            return GeneralGroupWrite;
        case Sequence::FactoryGroup:
            return FactoryGroupWrite;
        case Sequence::ScopeCapture:
            return ScopeCaptureStage;
        case Sequence::StepTest:
            return StepTestStage;
        }
        throw std::logic_error("unknown sequence");
    }

    // Whether one of the five group writes is under way (write-all runs them one by one).
    bool groupWriteRunning() const {
        return PositionGroupWrite != 0 || SpeedGroupWrite != 0 || CurrentGroupWrite != 0 ||
               GeneralGroupWrite != 0 || FactoryGroupWrite != 0;
    }

    // Stops the five group writes where they are (a frame already pending still completes).
    void stopGroupWrites() {
        PositionGroupWrite = SpeedGroupWrite = CurrentGroupWrite = GeneralGroupWrite =
            FactoryGroupWrite = 0;
    }

    // Whether a capture is being set up or its start frame awaits the scope block.
    bool captureUnderWay() const {
        return ScopeCaptureStage != 0 || ActiveCommand == CmdScopeStart;
    }

    // Whether the step test is being set up (its last frame may still be pending).
    bool stepTestUnderWay() const { return StepTestStage != 0 || ActiveCommand == CmdStepTime; }

    // Whether this tick counts as silence. The wait after a capture's first start frame does
    // not: the drive is recording and sends nothing until its block. The wait after a start
    // frame sent again does, so that a capture whose block never comes reaches the silence
    // limit like any other command.
    bool tickCountsAsSilence() const { return ScopeWaitTicks == 0 || CaptureStartsInARow > 1; }

    // Whether the line is free for a status poll: nothing pending or requested, no group
    // write and no capture set-up. Write-all shows up through the group it runs; the step
    // test is not looked at, so a poll may come between its two frames.
    bool lineFreeForPoll() const {
        return ActiveCommand == 0 && RequestedAction == 0 && !groupWriteRunning() &&
               ScopeCaptureStage == 0;
    }

    // Forgets every pending command, request and sequence with their counters: what was
    // clicked while the port was closed must not run when it opens. The ramp boxes' marks
    // stay (they say what the boxes changed, not what to do).
    void clearPending() {
        const std::uint16_t marks = SlopeChanged;
        *this = SequencerState{};
        SlopeChanged = marks;
    }

    // Starts a group write or set-up at its first stage; its frames follow on the next ticks.
    void start(Sequence sequence) {
        counter(sequence) = 1;
        ResendTicks = 0;
    }
};

} // namespace pellam::protocol
