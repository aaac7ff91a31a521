#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/atomic_save.h"
#include "form/errors.h"
#include "support/temp_dir.h"

namespace pellam::files {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

std::string errorOf(const std::string& path, const std::string& content) {
    try {
        saveFileAtomically(path, content);
    } catch (const form::EInOutError& e) {
        return e.what();
    }
    return "no error";
}

TEST(AtomicSave, NewFileGetsTheContentAndTheUsualPermissions) {
    TempDir dir;
    const mode_t mask = ::umask(022);
    saveFileAtomically(dir.file("a.par"), "one\r\ntwo\r\n");
    ::umask(mask);
    EXPECT_EQ(readBytes(dir.file("a.par")), "one\r\ntwo\r\n");
    EXPECT_EQ(modeOf(dir.file("a.par")), 0644u);
    EXPECT_EQ(dir.entryCount(), 1u) << "a temporary file was left behind";
}

TEST(AtomicSave, ReplacedFileKeepsItsPermissions) {
    TempDir dir;
    writeBytes(dir.file("a.par"), "old content that is longer than the new one");
    ::chmod(dir.file("a.par").c_str(), 0600);
    saveFileAtomically(dir.file("a.par"), "new");
    EXPECT_EQ(readBytes(dir.file("a.par")), "new");
    EXPECT_EQ(modeOf(dir.file("a.par")), 0600u);
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(AtomicSave, SavingThroughALinkReplacesTheFileItPointsAt) {
    TempDir dir;
    writeBytes(dir.file("real.par"), "old");
    std::filesystem::create_symlink("real.par", dir.file("link.par"));
    saveFileAtomically(dir.file("link.par"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.par")));
    EXPECT_EQ(readBytes(dir.file("real.par")), "new");
}

TEST(AtomicSave, FailuresNameTheFullPathAndTheSystemsReason) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.par");
    EXPECT_EQ(errorOf(dir.file("missing/a.par"), "x"), "Cannot create file \"" +
                                                           dir.file("missing/a.par") +
                                                           "\". No such file or directory");
    EXPECT_EQ(errorOf(dir.file("folder.par"), "x"),
              "Cannot create file \"" + dir.file("folder.par") + "\". Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.par"));
    EXPECT_EQ(dir.entryCount(), 1u);

    // A relative name is reported with the folder it was resolved in.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string relative = errorOf("nowhere/b.par", "x");
    std::filesystem::current_path(before);
    EXPECT_EQ(relative, "Cannot create file \"" + dir.file("nowhere/b.par") +
                            "\". No such file or directory");
}

// The disk fills up half-way: the old file must come through whole.
TEST(AtomicSave, AWriteThatFailsLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    writeBytes(dir.file("a.osc"), "the old trace");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string error = errorOf(dir.file("a.osc"), "a new trace, longer than four bytes");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, "Cannot create file \"" + dir.file("a.osc") + "\". File too large");
    EXPECT_EQ(readBytes(dir.file("a.osc")), "the old trace");
    EXPECT_EQ(dir.entryCount(), 1u);
}

} // namespace
} // namespace pellam::files
