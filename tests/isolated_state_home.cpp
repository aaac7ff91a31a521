// Every test program runs with XDG_STATE_HOME in a folder of its own, removed at exit, so
// that the backups the window saves after each parameter read never land in the home folder
// of whoever runs the tests. Tests that look at backups set their own folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class IsolatedStateHome {
public:
    IsolatedStateHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pellam-state-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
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
    std::string folder_;
};

const IsolatedStateHome isolatedStateHome;

} // namespace
