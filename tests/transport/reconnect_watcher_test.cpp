// The reconnect watcher: on a file system the test makes up, when a device counts as back;
// on pseudo-terminals behind a by-id link, a device that vanishes and comes back as
// another node is found and opened again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "pty_pair.h"
#include "transport/comm.h"
#include "transport/reconnect_watcher.h"

namespace pellam::transport {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Device nodes by path; links are paths whose node is another path's.
struct MadeUpFileSystem {
    std::map<std::string, DeviceStamp> nodes;
    std::map<std::string, std::string> links;

    std::string follow(const std::string& path) const {
        const auto link = links.find(path);
        return link == links.end() ? path : link->second;
    }
    FileSystemProbe probe() {
        return {
            [this](const std::string& path) -> std::optional<DeviceStamp> {
                const auto node = nodes.find(follow(path));
                return node == nodes.end() ? std::nullopt : std::optional(node->second);
            },
            [this](const std::string& path) -> std::optional<std::string> {
                const std::string real = follow(path);
                return nodes.contains(real) ? std::optional(real) : std::nullopt;
            },
            [this](const std::string& directory) {
                std::vector<std::string> out;
                for (const auto& [link, target] : links) {
                    if (fs::path(link).parent_path() == directory) {
                        out.push_back(link);
                    }
                }
                return out;
            },
        };
    }
};

constexpr const char* kById = "/dev/serial/by-id";
const std::string kLink = std::string(kById) + "/usb-Pellam_Drive_0001-if00-port0";

TEST(ReconnectWatcher, TheDeviceIsBackWhenItReturnsOrIsAnotherNode) {
    // Each step: what the file system shows at one look, and whether the watcher reports.
    struct Look {
        std::optional<DeviceStamp> node; // at /dev/ttyUSB1 (the link follows it)
        bool back;
    };
    const DeviceStamp open{0xBC00, 11};
    const DeviceStamp replugged{0xBC00, 12};
    const struct {
        const char* what;
        std::vector<Look> looks;
    } cases[] = {
        {"gone, then back as the same node number",
         {{open, false}, {std::nullopt, false}, {std::nullopt, false}, {open, true}}},
        {"unplugged and plugged in between two looks", {{replugged, true}}},
        {"the node that failed stays: not back", {{open, false}, {open, false}, {open, false}}},
    };
    for (const auto& c : cases) {
        MadeUpFileSystem files;
        files.nodes["/dev/ttyUSB1"] = open;
        files.links[kLink] = "/dev/ttyUSB1";
        ReconnectWatcher watcher(files.probe(), kById);
        const WatchedDevice device = watcher.identify("/dev/ttyUSB1");
        EXPECT_EQ(device.byIdLink, kLink) << c.what;

        watcher.watch(device);
        for (std::size_t i = 0; i < c.looks.size(); ++i) {
            files.nodes.erase("/dev/ttyUSB1");
            if (c.looks[i].node) {
                files.nodes["/dev/ttyUSB1"] = *c.looks[i].node;
            }
            const std::optional<std::string> back = watcher.check();
            EXPECT_EQ(back.has_value(), c.looks[i].back) << c.what << ", look " << i;
            if (back) {
                EXPECT_EQ(*back, kLink) << c.what;
            }
        }
        EXPECT_EQ(watcher.watching(), !c.looks.back().back) << c.what;
        EXPECT_FALSE(c.looks.back().back && watcher.check()) << c.what << ": reported once";
    }
}

TEST(ReconnectWatcher, AnAdapterThatComesBackUnderAnotherNameIsFoundByItsLink) {
    MadeUpFileSystem files;
    files.nodes["/dev/ttyUSB0"] = {0xBC00, 5};
    files.links[kLink] = "/dev/ttyUSB0";
    files.nodes["/dev/ttyS0"] = {0x0440, 6};
    ReconnectWatcher watcher(files.probe(), kById);
    const WatchedDevice device = watcher.identify("/dev/ttyUSB0");
    EXPECT_TRUE(watcher.identify("/dev/ttyS0").byIdLink.empty()) << "no link leads there";

    watcher.watch(device);
    files.nodes.erase("/dev/ttyUSB0");
    files.links.erase(kLink);
    EXPECT_FALSE(watcher.check());
    files.nodes["/dev/ttyUSB1"] = {0xBC01, 7}; // another adapter's node, no link yet
    EXPECT_FALSE(watcher.check());
    files.links[kLink] = "/dev/ttyUSB1";
    EXPECT_EQ(watcher.check(), kLink);

    // Without a link the path itself is watched.
    watcher.watch(watcher.identify("/dev/ttyS0"));
    files.nodes.erase("/dev/ttyS0");
    EXPECT_FALSE(watcher.check());
    files.nodes["/dev/ttyS0"] = {0x0440, 6};
    EXPECT_EQ(watcher.check(), "/dev/ttyS0");
}

// The real file system: a by-id directory of the test's own holding a link to a
// pseudo-terminal, which vanishes and is re-created pointing at a new one.
TEST(ReconnectWatcher, APseudoTerminalBehindALinkVanishesAndIsOpenedAgain) {
    const fs::path byId = fs::temp_directory_path() / ("pellam-by-id-" + std::to_string(getpid()));
    fs::create_directories(byId);
    const std::string link = (byId / "usb-Pellam_Drive_0001-if00-port0").string();
    auto pty = std::make_unique<testing::PtyPair>();
    fs::create_symlink(pty->name(), link);

    ManualNotifySink sink;
    TComm comm(sink);
    comm.setLockDirectory(byId.string()); // not the system's: a test leaves nothing there
    comm.setInx_XonXoffFlow(false);
    comm.setOutx_XonXoffFlow(false);
    int hangups = 0;
    std::vector<std::uint8_t> received;
    comm.OnRequestHangup = [&](CommPort&, CommSessionNumber) { ++hangups; };
    comm.OnReceiveData = [&](CommPort&, CommSessionNumber, const std::uint8_t* buffer,
                             std::uint16_t length) {
        received.insert(received.end(), buffer, buffer + length);
    };
    const auto waitFor = [&](const std::function<bool()>& done) {
        for (auto deadline = std::chrono::steady_clock::now() + 20s;
             std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(5ms)) {
            sink.drain();
            if (done()) {
                return true;
            }
        }
        return false;
    };

    ReconnectWatcher watcher(systemFileSystem(), byId.string());
    // Opened by the device's own name; the link that leads there is what comes back.
    comm.setCommName(pty->name());
    comm.OpenPort();
    const WatchedDevice device = watcher.identify(pty->name());
    EXPECT_EQ(device.byIdLink, link);

    pty->unplug();
    fs::remove(link);
    ASSERT_TRUE(waitFor([&] { return hangups == 1; }));
    comm.ClosePort();
    watcher.watch(device);
    pty.reset(); // the old node is gone with its last descriptor
    EXPECT_FALSE(watcher.check());

    pty = std::make_unique<testing::PtyPair>();
    EXPECT_FALSE(watcher.check()) << "a new terminal, but not behind the link yet";
    fs::create_symlink(pty->name(), link);
    const std::optional<std::string> back = watcher.check();
    ASSERT_EQ(back, link);
    EXPECT_FALSE(watcher.watching());

    comm.setCommName(*back);
    comm.OpenPort();
    pty->write({0x31, 0x32});
    EXPECT_TRUE(waitFor([&] { return received.size() == 2; }));
    comm.ClosePort();
    fs::remove_all(byId);
}

} // namespace
} // namespace pellam::transport
