// TComm on real pseudo-terminals: blocks, sends, open failures, lock files, a vanished
// device and the property rules. Every wait has a generous deadline; nothing asserts how fast a
// thing is.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>

#include "form/errors.h"
#include "pty_pair.h"
#include "transport/comm.h"
#include "transport/device_lock.h"
#include "transport/line_events.h"

namespace pellam::transport {
namespace {

using namespace std::chrono_literals;
using pellam::testing::PtyPair;

std::vector<std::uint8_t> pattern(std::size_t length, unsigned seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251);
    }
    return bytes;
}

// The message of a failing open ("opened" when it works), and its English detail.
std::string openError(TComm& comm, std::string* detail = nullptr) {
    try {
        comm.OpenPort();
    } catch (const form::ECommsError& e) {
        if (detail != nullptr) {
            *detail = e.detail().english;
        }
        return e.what();
    }
    return "opened";
}

// Names of this process's threads that belong to the serial component.
int serialThreadCount() {
    int count = 0;
    DIR* dir = opendir("/proc/self/task");
    while (dirent* entry = readdir(dir)) {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        count += (name == "pellam-rx" || name == "pellam-tx") ? 1 : 0;
    }
    closedir(dir);
    return count;
}

std::chrono::nanoseconds processCpuTime() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path) << content;
}

// A lock file's content for a process id: ten characters, right-aligned, and a newline.
std::string lockContent(pid_t pid) {
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// A directory of the test's own, removed with everything in it.
class TempDirectory {
public:
    TempDirectory() {
        std::string name = (std::filesystem::temp_directory_path() / "pellam-XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~TempDirectory() { std::filesystem::remove_all(path_); }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::string& path() const { return path_; }
    bool empty() const { return std::filesystem::is_empty(path_); }

private:
    std::string path_;
};

// Counts what the serial threads posted, handled or not, and how much of it as routine.
class CountingNotifySink : public ManualNotifySink {
public:
    bool post(std::function<void()> notification) override {
        ++posted;
        return ManualNotifySink::post(std::move(notification));
    }
    bool postRoutine(std::function<void()> notification) override {
        ++postedRoutine;
        return ManualNotifySink::postRoutine(std::move(notification));
    }
    std::atomic<int> posted{0};
    std::atomic<int> postedRoutine{0};
};

class TCommPty : public ::testing::Test {
protected:
    TCommPty() {
        comm.setLockDirectory(lockDirectory.path());
        comm.setCommName(pty->name());
        // XON/XOFF would swallow bytes 17 and 19 of the test patterns.
        comm.setInx_XonXoffFlow(false);
        comm.setOutx_XonXoffFlow(false);
        comm.OnReceiveData = [this](CommPort& sender, CommSessionNumber session,
                                    const std::uint8_t* buffer, std::uint16_t length) {
            EXPECT_EQ(&sender, &comm);
            EXPECT_EQ(buffer[length], 0) << "the byte after the block";
            blocks.emplace_back(buffer, buffer + length);
            blockSessions.push_back(session);
        };
        comm.OnSendDataEmpty = [this](CommPort&, CommSessionNumber session) {
            ++sendDataEmpty;
            emptySessions.push_back(session);
        };
        comm.OnRequestHangup = [this](CommPort&, CommSessionNumber session) {
            ++hangups;
            hangupSessions.push_back(session);
        };
    }

    // Runs the posted notifications until `done` holds; false when it never does.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            sink.drain();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    // Lets the threads run for a while, then runs what they posted.
    void settle(std::chrono::milliseconds time = 300ms) {
        std::this_thread::sleep_for(time);
        sink.drain();
    }

    std::size_t receivedBytes() const {
        return std::accumulate(blocks.begin(), blocks.end(), std::size_t{0},
                               [](std::size_t n, const auto& b) { return n + b.size(); });
    }
    std::vector<std::size_t> blockSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& b : blocks) {
            sizes.push_back(b.size());
        }
        return sizes;
    }
    termios portTermios() const {
        termios tio{};
        tcgetattr(pty->slave(), &tio);
        return tio;
    }
    speed_t portSpeed() const {
        const termios tio = portTermios();
        return cfgetospeed(&tio);
    }

    TempDirectory lockDirectory;
    CountingNotifySink sink;
    std::unique_ptr<PtyPair> pty = std::make_unique<PtyPair>();
    TComm comm{sink};
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<CommSessionNumber> blockSessions;
    std::vector<CommSessionNumber> emptySessions;
    std::vector<CommSessionNumber> hangupSessions;
    int sendDataEmpty = 0;
    int hangups = 0;
};

TEST_F(TCommPty, BlocksEndAtAPauseOrWhenFull) {
    comm.OpenPort();
    // Long enough that a loaded machine does not make a pause inside one write.
    comm.setReadIntervalTimeout(500);

    const auto bytes = pattern(5000, 1);
    pty->write(bytes);
    ASSERT_TRUE(waitFor([&] { return receivedBytes() >= 5000; }));
    EXPECT_EQ(blockSizes(), (std::vector<std::size_t>{2048, 2048, 904}));
    std::vector<std::uint8_t> joined;
    for (const auto& b : blocks) {
        joined.insert(joined.end(), b.begin(), b.end());
    }
    EXPECT_EQ(joined, bytes);

    // Ten pieces with gaps far below the time-out make one block; a piece sent after that
    // block has arrived starts the next.
    blocks.clear();
    const auto burst = pattern(100, 2);
    for (std::size_t piece = 0; piece < 10; ++piece) {
        pty->write({burst.begin() + piece * 10, burst.begin() + piece * 10 + 10});
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(waitFor([&] { return !blocks.empty(); }));
    pty->write({1, 2, 3});
    ASSERT_TRUE(waitFor([&] { return blocks.size() >= 2; }));
    EXPECT_EQ(blocks[0], burst);
    EXPECT_EQ(blocks[1], (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(TCommPty, AFloodTheWindowDoesNotHandleDropsTheOldestBlocksAndKeepsThePortOpen) {
    comm.setReadIntervalTimeout(500);
    std::vector<std::uint32_t> lineErrors;
    comm.OnReceiveError = [&](CommPort&, CommSessionNumber, std::uint32_t flags) {
        lineErrors.push_back(flags);
    };
    comm.OpenPort();
    constexpr std::size_t kFull = 2048;

    // Blocks that are handled free their places: more than the bound in all, a few at a time.
    const auto handled = pattern(8 * kFull, 3);
    for (std::size_t round = 1; round <= kMaxPendingBlocks / 8 + 1; ++round) {
        pty->write(handled);
        ASSERT_TRUE(waitFor([&] { return receivedBytes() >= round * handled.size(); }));
    }
    EXPECT_TRUE(lineErrors.empty());
    blocks.clear();

    // Now nobody handles them while twice the bound of full blocks arrives.
    const int postedBefore = sink.posted;
    const std::size_t floodBlocks = 2 * kMaxPendingBlocks;
    const auto flood = pattern(floodBlocks * kFull, 5);
    std::thread pump([&] {
        std::size_t offset = 0;
        while (offset < flood.size()) {
            offset += pty->offer(flood.data() + offset, flood.size() - offset, 50ms);
        }
    });
    pump.join();
    // Every block is posted, and so is the one overflow notice: waiting for the blocks' count
    // alone ends a block early, and that block then arrives after the line is checked.
    const int expectedPosts = static_cast<int>(floodBlocks) + 1;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (sink.posted - postedBefore < expectedPosts &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    sink.drain();

    EXPECT_EQ(serialThreadCount(), 2) << "both threads go on";
    EXPECT_EQ(hangups, 0);
    EXPECT_EQ(lineErrors, std::vector<std::uint32_t>{line_error::kInputOverflow}) << "said once";
    // What is left is the newest blocks, whole and in order.
    ASSERT_EQ(blocks.size(), kMaxPendingBlocks);
    std::vector<std::uint8_t> joined;
    for (const auto& b : blocks) {
        EXPECT_EQ(b.size(), kFull);
        joined.insert(joined.end(), b.begin(), b.end());
    }
    EXPECT_TRUE(std::equal(joined.begin(), joined.end(), flood.end() - joined.size()));

    // The line goes on as before.
    blocks.clear();
    pty->write({1, 2, 3});
    ASSERT_TRUE(waitFor([&] { return !blocks.empty(); }));
    EXPECT_EQ(blocks.back(), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(TCommPty, EveryNotificationCarriesTheSessionOfTheOpenThatPostedIt) {
    EXPECT_EQ(comm.session(), 0u) << "closed";
    comm.OpenPort();
    const CommSessionNumber first = comm.session();
    EXPECT_NE(first, 0u);

    // A block that the receive thread posts just before the close, handled after it.
    pty->write({1, 2, 3});
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (sink.posted < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms); // the send-empty notice and the block
    }
    ASSERT_EQ(sink.posted, 2);
    comm.ClosePort();
    EXPECT_EQ(comm.session(), 0u);
    comm.OpenPort();
    const CommSessionNumber second = comm.session();
    EXPECT_NE(second, first);
    EXPECT_NE(second, 0u);

    pty->write({4, 5});
    ASSERT_TRUE(waitFor([&] { return blocks.size() == 2; }));
    EXPECT_EQ(blocks[0], (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(blockSessions, (std::vector<CommSessionNumber>{first, second}))
        << "the old block is not the new session's first reply";
    EXPECT_EQ(emptySessions, (std::vector<CommSessionNumber>{first, second}));

    pty->unplug();
    ASSERT_TRUE(waitFor([&] { return hangups == 1; }));
    EXPECT_EQ(hangupSessions, (std::vector<CommSessionNumber>{second}));
    EXPECT_EQ(comm.session(), second) << "kept until ClosePort";
}

TEST_F(TCommPty, ReceivedBytesFollowParityCheckAndIgnoreNullChar) {
    comm.setParityCheck(true); // PARMRK: the driver doubles every real 0xFF
    comm.setIgnoreNullChar(true);
    comm.OpenPort();
    pty->write({0x01, 0xFF, 0x00, 0x02, 0xFF, 0xFF, 0x00});
    ASSERT_TRUE(waitFor([&] { return receivedBytes() >= 4; }));
    EXPECT_EQ(blocks.front(), (std::vector<std::uint8_t>{0x01, 0xFF, 0x02, 0xFF, 0xFF}));
}

TEST_F(TCommPty, SendDataPutsWholeBlocksOnTheLineInOrder) {
    EXPECT_FALSE(comm.SendData(pattern(4, 0).data(), 4)) << "closed";
    comm.OpenPort();
    EXPECT_FALSE(comm.SendData(pattern(4, 0).data(), 0));

    // More than the pseudo-terminal buffers, so writes come back partial and must wait.
    std::vector<std::uint8_t> expected;
    for (unsigned block = 0; block < 3; ++block) {
        const auto bytes = pattern(65535, block * 50);
        ASSERT_TRUE(comm.SendData(bytes.data(), static_cast<std::uint16_t>(bytes.size())));
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(pty->read(expected.size()), expected);

    comm.ClosePort();
    EXPECT_FALSE(comm.SendData(expected.data(), 4));
}

TEST_F(TCommPty, SendDataEmptyOnceAfterOpenThenOnceAfterEachDrain) {
    comm.OpenPort();
    ASSERT_TRUE(waitFor([&] { return sendDataEmpty == 1; }));
    settle();
    EXPECT_EQ(sendDataEmpty, 1);

    const auto frame = pattern(4, 9);
    ASSERT_TRUE(comm.SendData(frame.data(), 4));
    EXPECT_EQ(pty->read(4), frame);
    ASSERT_TRUE(waitFor([&] { return sendDataEmpty == 2; }));
    settle();
    EXPECT_EQ(sendDataEmpty, 2);
    // Only this notice is routine: the window may follow it a little later.
    EXPECT_EQ(sink.postedRoutine, 2);
}

TEST_F(TCommPty, OpenFailuresLeaveTheComponentAsDocumented) {
    comm.OpenPort();
    EXPECT_EQ(openError(comm), "This serial port already opened");
    EXPECT_TRUE(comm.isOpen());
    const auto frame = pattern(4, 3);
    ASSERT_TRUE(comm.SendData(frame.data(), 4));
    EXPECT_EQ(pty->read(4), frame) << "the open port still works";

    TComm second(sink);
    second.setCommName(pty->name());
    second.setLockDirectory(lockDirectory.path());
    std::string detail;
    EXPECT_EQ(openError(second, &detail), "Error opening serial port") << "locked by us";
    EXPECT_EQ(detail, "The device is in use by process " + std::to_string(getpid()) +
                          " (lock file " + lockDirectory.path() + "/" +
                          DeviceLock::lockName(pty->name()) + ").");
    second.setLockDirectory(TempDirectory().path()); // gone: no lock protocol there
    EXPECT_EQ(openError(second, &detail), "Error opening serial port") << "in use";
    EXPECT_EQ(detail, "The device is in use by another program.");
    EXPECT_FALSE(second.isOpen());

    comm.ClosePort();
    comm.ClosePort();
    EXPECT_FALSE(comm.isOpen());

    const struct {
        const char* name;
        const char* message;
        const char* reason;
    } failures[] = {
        {"/dev/pellam-no-such-port", "Error opening serial port", "No such file or directory"},
        {"", "Error opening serial port", "No such file or directory"},
        {"/dev/null", "Cannot setup comm buffer", "Inappropriate ioctl for device"},
    };
    for (const auto& f : failures) {
        comm.setCommName(f.name);
        EXPECT_EQ(openError(comm, &detail), f.message) << f.name;
        EXPECT_EQ(detail, f.reason) << f.name;
        EXPECT_FALSE(comm.isOpen()) << f.name;
        EXPECT_TRUE(lockDirectory.empty()) << f.name << ": a lock file stayed behind";
    }

    comm.setCommName(pty->name());
    EXPECT_EQ(openError(comm), "opened");
    pty->write({7});
    ASSERT_TRUE(waitFor([&] { return !blocks.empty(); }));
}

TEST_F(TCommPty, LockFilesKeepTheDeviceForOneProgram) {
    const std::string lockFile = lockDirectory.path() + "/" + DeviceLock::lockName(pty->name());
    EXPECT_EQ(DeviceLock::lockName(pty->name()),
              "LCK.." + pty->name().substr(5).replace(3, 1, "_")); // LCK..pts_N

    comm.OpenPort();
    EXPECT_EQ(readFile(lockFile), lockContent(getpid())) << "ours, in the usual form";
    comm.ClosePort();
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "removed on close";

    const struct {
        std::string content;
        bool opens;
        const char* what;
    } locks[] = {
        {lockContent(endedProcess()), true, "stale: its process has ended"},
        {"  " + std::to_string(endedProcess()) + "\n", true, "stale, written by hand"},
        {lockContent(getppid()), false, "held by a running process"},
        {"ttyUSB0 in use\n", false, "no process id in it: left to the person"},
    };
    for (const auto& lock : locks) {
        writeFile(lockFile, lock.content);
        const std::string outcome = openError(comm);
        if (lock.opens) {
            EXPECT_EQ(outcome, "opened") << lock.what;
            EXPECT_EQ(readFile(lockFile), lockContent(getpid())) << lock.what;
            comm.ClosePort();
            EXPECT_FALSE(std::filesystem::exists(lockFile)) << lock.what;
        } else {
            EXPECT_EQ(outcome, "Error opening serial port") << lock.what;
            EXPECT_FALSE(comm.isOpen()) << lock.what;
            EXPECT_EQ(readFile(lockFile), lock.content) << lock.what << ": not ours to touch";
            std::filesystem::remove(lockFile);
        }
    }

    // A link to the device locks the device itself.
    const std::string link = lockDirectory.path() + "/by-id-link";
    std::filesystem::create_symlink(pty->name(), link);
    EXPECT_EQ(DeviceLock::lockName(link), DeviceLock::lockName(pty->name()));
    writeFile(lockFile, lockContent(getppid()));
    comm.setCommName(link);
    EXPECT_EQ(openError(comm), "Error opening serial port");
}

// Lets the process open only `count` more descriptors until it goes out of scope.
class DescriptorBudget {
public:
    explicit DescriptorBudget(int count) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowest = fcntl(0, F_DUPFD_CLOEXEC, 0);
        close(lowest);
        for (int fd = lowest; fd < lowest + count; ++fd) {
            EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "descriptor " << fd << " is taken";
        }
        rlimit tight = saved_;
        tight.rlim_cur = static_cast<rlim_t>(lowest + count);
        setrlimit(RLIMIT_NOFILE, &tight);
    }
    ~DescriptorBudget() { setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorBudget(const DescriptorBudget&) = delete;
    DescriptorBudget& operator=(const DescriptorBudget&) = delete;

private:
    rlimit saved_{};
};

TEST_F(TCommPty, AnOpenThatFailsLateLeavesTheDeviceFreeForTheNextOpen) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers' run-time checks open descriptors of their own (a pipe to probe
    // memory), so under the tight budget below they report false faults. The plain build
    // runs this test.
    GTEST_SKIP() << "needs a descriptor budget the sanitizers cannot work within";
#endif
    // The device itself is opened; what comes after it runs out of descriptors.
    const struct {
        int descriptors;
        const char* message;
    } failures[] = {
        {1, "Unable to create event"},
        {2, "Unable to create write thread"},
    };
    for (const auto& f : failures) {
        {
            const DescriptorBudget budget(f.descriptors);
            EXPECT_EQ(openError(comm), f.message);
        }
        EXPECT_FALSE(comm.isOpen()) << f.message;
        EXPECT_TRUE(lockDirectory.empty()) << f.message << ": a lock file stayed behind";
        int exclusive = -1;
        ASSERT_EQ(ioctl(pty->slave(), TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0) << f.message << ": the device is still marked exclusive";
    }
    EXPECT_EQ(openError(comm), "opened");
    pty->write({9});
    ASSERT_TRUE(waitFor([&] { return !blocks.empty(); }));
}

TEST_F(TCommPty, VanishedDeviceEndsTheThreadsOnceAndQuietly) {
    comm.OpenPort();
    ASSERT_TRUE(waitFor([&] { return sendDataEmpty == 1; }));
    pty->write({1, 2});
    ASSERT_TRUE(waitFor([&] { return !blocks.empty(); }));

    pty->unplug();
    ASSERT_TRUE(waitFor([&] { return hangups == 1; }));
    const auto before = processCpuTime();
    settle();
    EXPECT_LT(processCpuTime() - before, 100ms) << "a thread spins on the dead device";
    EXPECT_EQ(hangups, 1);
    EXPECT_TRUE(waitFor([] { return serialThreadCount() == 0; }));
    EXPECT_TRUE(comm.isOpen()) << "open until ClosePort";
    EXPECT_FALSE(comm.SendData(pattern(4, 0).data(), 4));
    EXPECT_EQ(openError(comm), "This serial port already opened");

    comm.ClosePort();
    pty = std::make_unique<PtyPair>();
    comm.setCommName(pty->name());
    comm.OpenPort();
    pty->write({3, 4});
    ASSERT_TRUE(waitFor([&] { return blocks.size() == 2; }));
    EXPECT_EQ(blocks[1], (std::vector<std::uint8_t>{3, 4}));
}

TEST_F(TCommPty, LinePropertiesApplyAtOnceParityWaitsForTheNextLineChange) {
    comm.setBaudRate(57600);
    comm.OpenPort();
    EXPECT_EQ(portSpeed(), speed_t{B57600});

    // Someone else changes the port; the component notices only when it applies settings.
    termios changed = portTermios();
    cfsetospeed(&changed, B1200);
    cfsetispeed(&changed, B1200);
    tcsetattr(pty->slave(), TCSANOW, &changed);

    comm.setBaudRate(57600);
    EXPECT_EQ(portSpeed(), speed_t{B1200}) << "same value: port untouched";
    comm.setBaudRate(115200);
    EXPECT_EQ(portSpeed(), speed_t{B115200});

    // A pty drops PARENB but keeps CMSPAR and PARODD, which is what mark parity leaves.
    comm.setParity(TParity::Mark);
    EXPECT_EQ(portTermios().c_cflag & (CMSPAR | PARODD), 0u) << "stored only";
    comm.setStopBits(TStopBits::_2);
    EXPECT_EQ(portTermios().c_cflag & (CMSPAR | PARODD | CSTOPB),
              tcflag_t{CMSPAR | PARODD | CSTOPB});

    comm.setCommName("/dev/pellam-other");
    pty->write({5});
    ASSERT_TRUE(waitFor([&] { return !blocks.empty(); })) << "the open port is unchanged";
}

} // namespace
} // namespace pellam::transport
