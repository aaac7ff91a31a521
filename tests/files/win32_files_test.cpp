// Reading and saving files through the Windows pieces (the C runtime's descriptors,
// MoveFileEx): what is refused before anything is read, and a save that replaces a file in
// one step and leaves nothing else behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "files/atomic_save.h"
#include "files/text_file.h"
#include "form/errors.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

// The English message of the error a call throws; empty when it throws none.
template <typename Call> std::string errorOf(Call call) {
    try {
        call();
    } catch (const form::Exception& e) {
        return e.what();
    }
    return {};
}

TEST(Win32Files, OnlyARegularFileIsRead) {
    TempDir dir;
    writeBytes(dir.file("x.par"), "a\r\nb\r\n");
    EXPECT_EQ(files::readWholeFile(dir.file("x.par")), "a\r\nb\r\n") << "bytes as stored";
    const struct {
        std::string path;
        std::string error;
    } refused[] = {
        {dir.file("missing.par"), "File not found"},
        {dir.path().string(), "Not a regular file (a folder)"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(errorOf([&] { files::readWholeFile(r.path); }), r.error) << r.path;
    }
}

TEST(Win32Files, ASaveReplacesTheFileWholeAndLeavesNothingElse) {
    TempDir dir;
    const std::string file = dir.file("x.par");
    files::saveFileAtomically(file, "first");
    files::saveFileAtomically(file, "second, longer");
    EXPECT_EQ(readBytes(file), "second, longer");
    EXPECT_EQ(dir.entryCount(), 1u) << "no temporary file left";

    EXPECT_NE(errorOf([&] {
                  files::saveFileAtomically(dir.path().string(), "x");
              }).find("Not a regular file (a folder)"),
              std::string::npos);

    const std::string readOnly = dir.file("kept.par");
    writeBytes(readOnly, "kept");
    SetFileAttributesW(std::filesystem::path(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_NE(errorOf([&] { files::saveFileAtomically(readOnly, "lost"); }), "");
    EXPECT_EQ(readBytes(readOnly), "kept");
    SetFileAttributesW(std::filesystem::path(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(dir.entryCount(), 2u) << "no temporary file left";
}

} // namespace
} // namespace pellam::testing
