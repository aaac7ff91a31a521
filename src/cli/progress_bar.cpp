/*
 * Draws the frame count as a ten-cell bar. progressBarText builds the text, and FrameProgress
 * keeps the text it last drew, so it redraws only on a change and can blank exactly that many
 * columns.
 */
#include "cli/progress_bar.h"

#include <algorithm>

namespace pellam::cli {
namespace {

constexpr int kBarWidth = 10;

} // namespace

std::string progressBarText(int done, int total) {
    // A negative total counts as 0; a negative done shows as 0, and a done past the total shows as
    // the total.
    const int shownTotal = std::max(total, 0);
    const int shownDone = std::clamp(done, 0, shownTotal);
    // Filled cells are done times ten over total, rounded down by integer division: 19 of 38 gives
    // 190 / 38 = 5. A total of zero draws an empty bar.
    const int filled = shownTotal == 0 ? 0 : shownDone * kBarWidth / shownTotal;
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] " +
           std::to_string(shownDone) + "/" + std::to_string(shownTotal) + " frames";
}

FrameProgress::FrameProgress(std::ostream& err, bool shown, int total)
    : err_(err), shown_(shown), total_(total) {
    show(0);
}

FrameProgress::~FrameProgress() {
    clear();
}

void FrameProgress::show(int done) {
    if (!shown_) {
        return;
    }
    const std::string text = progressBarText(done, total_);
    // When the text is unchanged nothing is written, so repeated passes with the same count leave
    // the terminal alone.
    if (text == drawn_) {
        return;
    }
    // The new text is never shorter than the old: the counts only grow, and the bar keeps
    // its width.
    err_ << "\r" << text << std::flush;
    drawn_ = text;
}

void FrameProgress::clear() {
    if (!shown_ || drawn_.empty()) {
        return;
    }
    // Blanks as many columns as the last text had, then returns to the line's start so the next
    // output begins there.
    err_ << "\r" << std::string(drawn_.size(), ' ') << "\r" << std::flush;
    drawn_.clear();
}

} // namespace pellam::cli
