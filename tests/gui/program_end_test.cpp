// pellam-servo as a process of its own, from start to its end: the status it ends with once
// its window, serial line and event log have gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/pellam_child.h"
#include "gui/qt_app.h"

namespace pellam::app {
namespace {

struct EndCase {
    const char* what;
    std::vector<std::string> options; // before --screenshot FILE
    const char* screenshot;           // in the test's folder
    int status;
    bool written;
};

TEST(ProgramEndTest, EndsWithItsRunsStatus) {
    testing::qtApp(); // the child inherits its platform (offscreen unless one is set)
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pellam-end-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const EndCase cases[] = {
        {"on its own", {}, "window.png", 0, true},
        {"connected to its simulated drive, the line busy",
         {"--demo", "--connect"},
         "connected.png",
         0,
         true},
        {"a screenshot it cannot write", {}, "missing/window.png", 1, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder / c.screenshot;
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--screenshot", file.string(), "--screenshot-delay", "400"});
        const testing::ChildRun run = testing::runChild(PELLAM_SERVO_EXECUTABLE, args, false);
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        EXPECT_EQ(std::filesystem::exists(file), c.written);
        EXPECT_EQ(run.err.find("cannot write") != std::string::npos, !c.written) << run.err;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pellam::app
