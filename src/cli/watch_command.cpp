// pellam watch: the live values line by line, as the window's status strip shows them. Each
// line is made from a status block the drive sent after the line before, so a line never
// repeats an old reading as if it were new; a drive that stops answering ends the command
// within the window's silence limit instead of leaving the last values on the screen.
//
// Lines are due one interval apart. When a fresh block is in at that time the line goes out
// at once, otherwise as soon as the next block is handled. Intervals shorter than the
// window's status poll make the poll itself that much faster (never faster than the line can
// answer, which the command line checks).
//
// Ctrl-C is the usual end: every line printed before it is whole, nothing more is said, and
// the exit status is 130 as for the other commands (143 for SIGTERM), so a script can tell
// it from a count that ran out (0) and from a drive that went silent (3).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/interrupt.h"
#include "cli/json_text.h"
#include "cli/live_values.h"

namespace pellam::cli {
namespace {

using Clock = std::chrono::steady_clock;

std::string watchLine(const DriveState& state, std::int64_t timeMs, bool json, bool english) {
    if (json) {
        return JsonObject().add("timeMs", timeMs).addRaw("status", liveJson(state, english)).text();
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%8.3f s  ", static_cast<double>(timeMs) / 1000.0);
    return seconds + liveLine(state, english);
}

void printLines(DriveSession& session, const Invocation& inv, std::ostream& out) {
    const auto interval = std::chrono::milliseconds(inv.intervalMs);
    session.awaitSettledLiveValues();
    const Clock::time_point start = Clock::now();
    Clock::time_point due = start;
    for (int line = 0; !inv.count || line < *inv.count; ++line) {
        if (line > 0) {
            const int seen = session.statusBlocks();
            session.runFor(std::chrono::ceil<std::chrono::milliseconds>(
                std::max(due - Clock::now(), Clock::duration::zero())));
            session.runUntil([&] { return session.statusBlocks() > seen; });
        }
        const auto now = Clock::now();
        const auto timeMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
        out << watchLine(readDriveState(session.window()), timeMs, inv.json, inv.english) << "\n"
            << std::flush;
        // A late line does not make the next ones come in a burst.
        due = std::max(due + interval, now);
    }
}

} // namespace

ExitCode runWatch(const Invocation& inv, std::ostream& out, std::ostream& /*err*/) {
    DriveSession session(inv.port, inv.english);
    session.connect();
    ui::TFrmMain& window = session.window();
    window.Timer2.Interval = std::min(window.Timer2.Interval, inv.intervalMs);

    const InterruptGuard guard;
    session.interrupted = interruptRequested;
    try {
        printLines(session, inv, out);
    } catch (const DriveInterrupted&) {
        return interruptExitCode();
    }
    return ExitCode::Success;
}

} // namespace pellam::cli
