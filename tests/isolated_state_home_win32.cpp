// As isolated_state_home.cpp, on Windows: XDG_STATE_HOME in a folder of this test program's
// own, removed at exit (set with the C runtime's _putenv_s, which getenv reads).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/temp_dir.h"

namespace {

class IsolatedStateHome {
public:
    IsolatedStateHome() : folder_(pellam::testing::makeUniqueFolder("pellam-state-")) {
        if (!folder_.empty()) {
            ::_putenv_s("XDG_STATE_HOME", folder_.string().c_str());
        }
    }
    IsolatedStateHome(const IsolatedStateHome&) = delete;
    IsolatedStateHome& operator=(const IsolatedStateHome&) = delete;
    ~IsolatedStateHome() {
        std::error_code ignored;
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_, ignored);
        }
    }

private:
    std::filesystem::path folder_;
};

const IsolatedStateHome isolatedStateHome;

} // namespace
