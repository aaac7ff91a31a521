#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "files/file_refusals.h"
#include "files/text_file.h"
#include "form/errors.h"
#include "form/text_lines.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

namespace pellam::files {
namespace {

using testing::TempDir;

TEST(SplitLines, EachKindOfLineEndEndsALine) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then a lone CR: two line ends
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\n", {"a", ""}},
        {"x \t\r\n", {"x \t"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
    }
}

TEST(ForcedExtension, ReplacesWhatFollowsTheLastDotOfTheFileName) {
    const struct {
        const char* chosen;
        const char* extension;
        const char* saved;
    } cases[] = {
        {"setup", ".par", "setup.par"},
        {"setup.txt", ".par", "setup.par"},
        {"setup.par", ".par", "setup.par"},
        {"setup.PAR", ".par", "setup.par"},
        {"setup.", ".par", "setup.par"},
        {"a.b/setup", ".par", "a.b/setup.par"},
        {"/home/x/a.b/setup.tar.gz", ".par", "/home/x/a.b/setup.tar.par"},
        {"/tmp/trace.txt", ".osc", "/tmp/trace.osc"},
        {"trace.OSC", ".osc", "trace.osc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withForcedExtension(c.chosen, c.extension), c.saved) << c.chosen;
    }
}

TEST(ReadWholeFile, GivesTheBytesAsStored) {
    TempDir dir;
    const std::string bytes("line\r\nlone cr\rNUL \0 and \xB2\xA8\n", 28);
    testing::writeBytes(dir.file("a.par"), bytes);
    EXPECT_EQ(readWholeFile(dir.file("a.par")), bytes);
    testing::writeBytes(dir.file("empty.par"), "");
    EXPECT_EQ(readWholeFile(dir.file("empty.par")), "");
}

TEST(ReadWholeFile, FailuresRaiseTheRuntimeTexts) {
    TempDir dir;
    testing::writeBytes(dir.file("plain"), "x");
    const struct {
        std::string path;
        int code;
        const char* text;
    } cases[] = {
        {dir.file("missing.par"), 2, "File not found"},
        {dir.file("plain/inside.par"), 2, "File not found"},
        {"", 2, "File not found"},
        {dir.file(std::string(300, 'n')), 3, "Invalid filename"},
    };
    for (const auto& c : cases) {
        try {
            readWholeFile(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const form::EInOutError& e) {
            EXPECT_EQ(e.errorCode, c.code) << c.path;
            EXPECT_STREQ(e.what(), c.text) << c.path;
            EXPECT_EQ(e.detail().english, "File: " + c.path);
        }
    }
}

// A Unix socket bound at `path`; closed (the name stays) when the holder goes.
struct BoundSocket {
    explicit BoundSocket(const std::string& path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~BoundSocket() { ::close(fd); }
    int fd;
};

// Each kind of name that is not a regular file is refused before a byte is read: a pipe
// without a writer would hold the reader for ever, a link to /dev/zero would fill the memory.
// The check alone (the command line's) refuses them the same way.
TEST(ReadWholeFile, RefusesWhatIsNotARegularFileBeforeReadingIt) {
    TempDir dir;
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.par"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.par").c_str(), 0600), 0);
    const BoundSocket socket(dir.file("socket.par"));
    std::filesystem::create_directory(dir.file("folder.par"));
    const struct {
        const char* name;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"zero.par", "Not a regular file (a device)", "不是普通文件（设备）"},
        {"fifo.par", "Not a regular file (a pipe)", "不是普通文件（管道）"},
        {"socket.par", "Not a regular file (a socket)", "不是普通文件（套接字）"},
        {"folder.par", "Not a regular file (a folder)", "不是普通文件（文件夹）"},
    };
    int reads = 0;
    FileReading counted;
    counted.read = [&reads](int fd, void* buffer, std::size_t size) {
        ++reads;
        return ::read(fd, buffer, size);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        try {
            readWholeFile(path, counted);
            ADD_FAILURE() << "read";
        } catch (const form::EInOutError& e) {
            EXPECT_STREQ(e.what(), c.english);
            EXPECT_EQ(e.message(false), c.chinese);
            EXPECT_EQ(form::errorReportText(e, false), c.chinese) << "shown as it is";
            EXPECT_EQ(form::errorReportText(e, true), c.english) << "no full stop after \")\"";
            EXPECT_EQ(e.detail().chinese, "文件：" + path);
        }
        try {
            checkFileToRead(path);
            ADD_FAILURE() << "passed the check";
        } catch (const form::EInOutError& e) {
            EXPECT_STREQ(e.what(), c.english);
        }
    }
    EXPECT_EQ(reads, 0);
}

// A file larger than any of the program's is refused by its size before it is read, one
// that grows past the limit while it is read as soon as it does; the limit itself is read.
TEST(ReadWholeFile, RefusesAFileOverTheLimitByItsSize) {
    TempDir dir;
    const auto sized = [&dir](const std::string& name, std::uintmax_t size) {
        testing::writeBytes(dir.file(name), "");
        std::filesystem::resize_file(dir.file(name), size); // sparse: takes no disk
        return dir.file(name);
    };
    int reads = 0;
    FileReading counted;
    counted.read = [&reads](int fd, void* buffer, std::size_t size) {
        ++reads;
        return ::read(fd, buffer, size);
    };
    try {
        readWholeFile(sized("huge.osc", 100 * 1024 * 1024), counted);
        ADD_FAILURE() << "read";
    } catch (const form::EInOutError& e) {
        EXPECT_STREQ(e.what(), "File too large: 104857600 bytes (at most 1048576)");
        EXPECT_EQ(e.message(false), "文件过大：104857600 字节（最多 1048576 字节）");
    }
    EXPECT_EQ(reads, 0);
    EXPECT_THROW(checkFileToRead(dir.file("huge.osc")), form::EInOutError);

    EXPECT_EQ(readWholeFile(sized("limit.osc", kLargestFileRead)).size(), kLargestFileRead);

    // The size said 1 byte; the reads bring more than the limit.
    FileReading growing;
    growing.read = [](int, void* buffer, std::size_t size) {
        std::memset(buffer, 'x', size);
        return static_cast<ssize_t>(size);
    };
    try {
        readWholeFile(sized("growing.osc", 1), growing);
        ADD_FAILURE() << "read";
    } catch (const form::EInOutError& e) {
        EXPECT_STREQ(e.what(), "File too large: 1114112 bytes (at most 1048576)");
    }
}

// A read that does not come back (a stalled network mount) ends the wait with an error of
// its own; the read is left to finish on its own thread.
TEST(ReadWholeFile, GivesUpAReadThatStalls) {
    TempDir dir;
    testing::writeBytes(dir.file("slow.par"), "data");
    auto release = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::promise<void>>();
    FileReading stalling;
    stalling.longest = std::chrono::milliseconds(0);
    stalling.read = [released = release->get_future().share(), finished](int, void*, std::size_t) {
        released.wait();
        finished->set_value();
        return static_cast<ssize_t>(0);
    };
    try {
        readWholeFile(dir.file("slow.par"), stalling);
        ADD_FAILURE() << "read";
    } catch (const form::EInOutError& e) {
        EXPECT_STREQ(e.what(), "Reading the file did not finish within 0 s");
        EXPECT_EQ(e.errorCode, ETIMEDOUT);
    }
    release->set_value();
    finished->get_future().wait(); // the abandoned read ends when the system lets it
    try {
        throwReadStalled("/mnt/share/a.par", kLongestFileRead);
    } catch (const form::EInOutError& e) {
        EXPECT_STREQ(e.what(), "Reading the file did not finish within 10 s");
        EXPECT_EQ(e.message(false), "读取文件在 10 秒内没有完成");
        EXPECT_EQ(e.detail().english, "File: /mnt/share/a.par");
    }
}

// Permission bits do not hold root back, so the refusal is tried as a user they do.
TEST(ReadWholeFile, AFileThatMayNotBeReadSaysSo) {
    TempDir dir;
    testing::openToOthers(dir.path());
    testing::writeBytes(dir.file("secret.par"), "x");
    ::chmod(dir.file("secret.par").c_str(), 0600);
    const std::string path = dir.file("secret.par");
    const auto run = testing::runUnprivileged([&path] {
        try {
            readWholeFile(path);
        } catch (const form::EInOutError& e) {
            std::fprintf(stderr, "%s|%d|%s", e.what(), e.errorCode, e.detail().english.c_str());
            return 0;
        }
        return 1;
    });
    ASSERT_NE(run.exitStatus, testing::kCouldNotDropPrivileges) << run.err;
    EXPECT_EQ(run.exitStatus, 0) << "read as another user";
    EXPECT_EQ(run.err,
              "File access denied|5|File: " + path + "\nYou have no permission to read this file.");
}

TEST(ReadWholeFile, SystemErrorsMapToTheRuntimeNumbers) {
    EXPECT_EQ(ioErrorCode(EMFILE), 4);
    EXPECT_EQ(ioErrorCode(ENFILE), 4);
    EXPECT_EQ(ioErrorCode(EACCES), 5);
    // EIO's own number is 5, which must not read as "File access denied".
    EXPECT_EQ(form::EInOutError::textFor(ioErrorCode(EIO)), "I/O error 100");
    EXPECT_EQ(form::EInOutError::textFor(ioErrorCode(ELOOP)), "I/O error " + std::to_string(ELOOP));
}

} // namespace
} // namespace pellam::files
