#pragma once
// The frame count of a read, write or capture as a bar on standard error while it is a
// terminal: "[####......] 14/38 frames", redrawn in place with a carriage return and taken
// away again before other text is printed and at the end. Where standard error is a file or
// a pipe nothing is written, so logs keep only the messages.

#include <ostream>
#include <string>

namespace pellam::cli {

// The bar's text for `done` of `total` frames, without a line end. The bar fills by whole
// tenths, rounded down, so it is full only when every frame is in; a count beyond the total
// (a frame answered twice after a resend) shows the total.
std::string progressBarText(int done, int total);

class FrameProgress {
public:
    // `shown`: whether standard error is a terminal. Draws the empty bar at once.
    FrameProgress(std::ostream& err, bool shown, int total);
    ~FrameProgress();
    FrameProgress(const FrameProgress&) = delete;
    FrameProgress& operator=(const FrameProgress&) = delete;

    // Redraws the bar when the count changed (or after a clear).
    void show(int done);
    // Blanks the bar's line and returns to its start.
    void clear();

private:
    std::ostream& err_;
    bool shown_;
    int total_;
    std::string drawn_; // the text on the terminal now; empty when none
};

} // namespace pellam::cli
