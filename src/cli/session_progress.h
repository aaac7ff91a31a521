#pragma once
// A command's progress bar fed by its session: while it lives, every pass of the session's
// waits redraws the bar with the frames the drive has answered so far.

#include <ostream>

#include "cli/drive_session.h"
#include "cli/progress_bar.h"

namespace pellam::cli {

class SessionProgress {
public:
    SessionProgress(DriveSession& session, std::ostream& err, bool shown, int total)
        : session_(session), bar_(err, shown, total) {
        session_.afterEachPass = [this] { bar_.show(session_.answeredFrames()); };
    }
    ~SessionProgress() { session_.afterEachPass = nullptr; }
    SessionProgress(const SessionProgress&) = delete;
    SessionProgress& operator=(const SessionProgress&) = delete;

    // Takes the bar away before other text goes to the terminal; the next pass redraws it.
    void clear() { bar_.clear(); }

private:
    DriveSession& session_;
    FrameProgress bar_;
};

} // namespace pellam::cli
