#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "files/atomic_save.h"
#include "form/errors.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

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
    EXPECT_EQ(errorOf(dir.file("folder.par"), "x"), "Cannot create file \"" +
                                                        dir.file("folder.par") +
                                                        "\". Not a regular file (a folder)");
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

// A name that is, or links to, a pipe, a device or a folder is never swapped for a plain
// file: the link, and what it points at, stay as they were.
TEST(AtomicSave, RefusesToReplaceWhatIsNotARegularFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo", dir.file("to-fifo.par"));
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_symlink("folder", dir.file("to-folder.par"));
    std::vector<std::pair<std::string, std::string>> cases = {
        {"fifo", "a pipe"},
        {"to-fifo.par", "a pipe"},
        {"to-folder.par", "a folder"},
    };
    // A device node of its own (the system's null device's numbers), where it may be made.
    if (::mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        std::filesystem::create_symlink("null", dir.file("to-device.par"));
        cases.push_back({"to-device.par", "a device"});
    }
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        const std::size_t before = dir.entryCount();
        EXPECT_EQ(errorOf(dir.file(name), "x"), "Cannot create file \"" + dir.file(name) +
                                                    "\". Not a regular file (" + kind + ")");
        EXPECT_EQ(dir.entryCount(), before) << "a temporary file was left behind";
    }
    struct stat info {};
    ::stat(dir.file("fifo").c_str(), &info);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("to-fifo.par")));
    if (::lstat(dir.file("null").c_str(), &info) == 0) {
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
    try {
        saveFileAtomically(dir.file("to-fifo.par"), "x");
    } catch (const form::EInOutError& e) {
        EXPECT_EQ(e.message(false),
                  "无法创建文件“" + dir.file("to-fifo.par") + "”：不是普通文件（管道）");
    }
}

// As a user the permission bits apply to (root is not one): a file that user may not write
// is refused although its folder would let it be replaced, and a writable file in a folder
// that user may not write is refused with a message that says so. Neither file changes.
TEST(AtomicSave, KeepsAFilesProtection) {
    TempDir dir;
    testing::openToOthers(dir.path(), 0777);
    writeBytes(dir.file("reference.par"), "the reference");
    ::chmod(dir.file("reference.par").c_str(), 0444);
    std::filesystem::create_directory(dir.file("locked"));
    writeBytes(dir.file("locked/shared.par"), "shared");
    ::chmod(dir.file("locked/shared.par").c_str(), 0666);
    ::chmod(dir.file("locked").c_str(), 0555);
    const std::string reference = dir.file("reference.par");
    const std::string shared = dir.file("locked/shared.par");
    const auto run = testing::runUnprivileged([&] {
        std::fprintf(stderr, "%s\n%s", errorOf(reference, "new").c_str(),
                     errorOf(shared, "new").c_str());
        return 0;
    });
    ASSERT_NE(run.exitStatus, testing::kCouldNotDropPrivileges) << run.err;
    EXPECT_EQ(run.err, "Cannot create file \"" + reference + "\". Permission denied\n" +
                           "Cannot create file \"" + shared + "\". The folder \"" +
                           dir.file("locked") + "\" is not writable");
    EXPECT_EQ(readBytes(reference), "the reference");
    EXPECT_EQ(readBytes(shared), "shared");
    EXPECT_EQ(modeOf(reference), 0444u);
    ::chmod(dir.file("locked").c_str(), 0755); // so that the folder can be removed
}

// Root saving over another user's file gives it back to that user and group.
TEST(AtomicSave, AReplacedFileKeepsItsOwner) {
    if (!testing::runningAsRoot()) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    TempDir dir;
    writeBytes(dir.file("theirs.par"), "old");
    ASSERT_EQ(::chown(dir.file("theirs.par").c_str(), testing::kNobody, testing::kNobody), 0);
    ::chmod(dir.file("theirs.par").c_str(), 0640);
    saveFileAtomically(dir.file("theirs.par"), "new");
    struct stat info {};
    ::stat(dir.file("theirs.par").c_str(), &info);
    EXPECT_EQ(readBytes(dir.file("theirs.par")), "new");
    EXPECT_EQ(info.st_uid, testing::kNobody);
    EXPECT_EQ(info.st_gid, testing::kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

} // namespace
} // namespace pellam::files
