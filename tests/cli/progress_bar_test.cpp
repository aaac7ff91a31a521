// The frame-count bar of read, write and capture: its text, and that it is drawn in place
// and taken away again only where standard error is a terminal.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/progress_bar.h"

namespace pellam::cli {
namespace {

TEST(ProgressBar, FillsByWholeTenthsAndIsFullOnlyWhenEveryFrameIsIn) {
    const struct {
        int done;
        int total;
        const char* text;
    } cases[] = {
        {0, 2, "[..........] 0/2 frames"},
        {1, 2, "[#####.....] 1/2 frames"},
        {2, 2, "[##########] 2/2 frames"},
        {3, 7, "[####......] 3/7 frames"},
        {38, 39, "[#########.] 38/39 frames"},
        {41, 39, "[##########] 39/39 frames"}, // a frame answered twice after a resend
        {0, 0, "[..........] 0/0 frames"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progressBarText(c.done, c.total), c.text) << c.done << "/" << c.total;
    }
}

TEST(ProgressBar, RedrawsInPlaceOnAChangeAndBlanksItsLineAtTheEnd) {
    std::ostringstream terminal;
    {
        FrameProgress bar(terminal, true, 2);
        bar.show(0); // unchanged: not drawn again
        bar.show(1);
        bar.clear();
        bar.clear(); // nothing left to blank
        bar.show(2);
    }
    const std::string blank = "\r" + std::string(23, ' ') + "\r";
    EXPECT_EQ(terminal.str(), "\r[..........] 0/2 frames\r[#####.....] 1/2 frames" + blank +
                                  "\r[##########] 2/2 frames" + blank);

    std::ostringstream pipe;
    {
        FrameProgress bar(pipe, false, 2);
        bar.show(1);
        bar.clear();
    }
    EXPECT_EQ(pipe.str(), "");
}

} // namespace
} // namespace pellam::cli
