#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "form/errors.h"
#include "form/text_lines.h"
#include "support/temp_dir.h"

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
        {dir.path().string(), 5, "File access denied"},
    };
    for (const auto& c : cases) {
        try {
            readWholeFile(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const form::EInOutError& e) {
            EXPECT_EQ(e.errorCode, c.code) << c.path;
            EXPECT_STREQ(e.what(), c.text) << c.path;
        }
    }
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
