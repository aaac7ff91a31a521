// The whole program in a process of its own (pellam_shell_child) against the simulated
// drive, stopped with SIGSTOP for half a second right after the drive has acknowledged one
// of its frames, then let go on. When it goes on, its timers are overdue and the
// acknowledgement is in (or about to be in) its queue: it must take the acknowledgement as
// the answer and move on, never send the acknowledged frame again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "e2e/pellam_child.h"
#include "gui/qt_app.h"
#include "simulated_drive.h"

namespace pellam::testing {
namespace {

using namespace std::chrono_literals;
using Frame = sim::SimulatedDrive::ReceivedFrame;

constexpr std::uint8_t kStatusPoll = 0x80;
constexpr auto kPatience = 60s; // for anything that takes well under a second

// Waits for the drive's first acknowledgement (its only two-byte reply); false if none came.
bool waitForAnAcknowledgement(const sim::SimulatedDrive& drive) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    for (std::size_t seen = 0; std::chrono::steady_clock::now() < end;) {
        if (!drive.waitForReplies(seen + 1, 1s)) {
            continue;
        }
        const auto replies = drive.sentReplies();
        if (std::any_of(replies.begin() + static_cast<std::ptrdiff_t>(seen), replies.end(),
                        [](const auto& reply) { return reply.bytes.size() == 2; })) {
            return true;
        }
        seen = replies.size();
    }
    return false;
}

// The frames other than status polls, each with the one before it (polls left out): a frame
// the program sent again comes twice in a row.
std::vector<Frame> framesSentAgain(const std::vector<Frame>& received) {
    std::vector<Frame> commands;
    std::copy_if(received.begin(), received.end(), std::back_inserter(commands),
                 [](const Frame& f) { return f.code != kStatusPoll; });
    std::vector<Frame> again;
    for (std::size_t i = 1; i < commands.size(); ++i) {
        if (commands[i].code == commands[i - 1].code &&
            commands[i].value == commands[i - 1].value) {
            again.push_back(commands[i]);
        }
    }
    return again;
}

TEST(FrozenProgram, AProgramStoppedWithAnAcknowledgementWaitingNeverSendsTheFrameAgain) {
    qtApp(); // the child inherits its platform (offscreen unless one is set)
    sim::SimulatedDrive drive({.paced = true});
    drive.start();
    RunningChild child(PELLAM_SHELL_CHILD_EXECUTABLE, {"--port", drive.devicePath()});
    ASSERT_TRUE(child.started());

    ASSERT_TRUE(waitForAnAcknowledgement(drive)) << "the capture's set-up was not acknowledged";
    ASSERT_TRUE(child.signal(SIGSTOP));
    std::this_thread::sleep_for(500ms); // the program stands still, the ticks fall due
    ASSERT_TRUE(child.signal(SIGCONT));

    const ChildRun run = child.finish(kPatience);
    EXPECT_EQ(run.exitStatus, 0) << run.out;
    EXPECT_EQ(run.out, "capture started\ncapture plotted\n");
    for (const Frame& f : framesSentAgain(drive.receivedFrames())) {
        ADD_FAILURE() << "frame " << static_cast<int>(f.code) << " " << f.value << " sent twice";
    }
}

} // namespace
} // namespace pellam::testing
