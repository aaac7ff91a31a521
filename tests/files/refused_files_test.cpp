// Every command of the window that reads a file (the parameter file's two opens, the
// waveform file's load, the reference trace, the comparison) refuses a name that is not a
// regular file and a file too large to be one of the program's, before it reads anything:
// the error box shows the refusal in the window's language and nothing in the window changes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "form/errors.h"
#include "support/misleading_files.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

struct Reader {
    const char* name;
    std::function<void(ui::TFrmMain&)> press;
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"打开 (button)", [](ui::TFrmMain& w) { w.Button15.click(); }},
        {"打开 (menu)", [](ui::TFrmMain& w) { w.N2Click(); }},
        {"装载数据", [](ui::TFrmMain& w) { w.Button9.click(); }},
        {"装载参考", [](ui::TFrmMain& w) { w.RefLoadButton.click(); }},
        {"比较...", [](ui::TFrmMain& w) { w.N9Click(); }},
    };
    return all;
}

class RefusedFiles : public WindowTest {
protected:
    // What a refused read must leave as it was.
    struct Kept {
        std::vector<std::string> memo;
        std::string kpp, cycle, version;
        bool reference;
        std::size_t comparisons;
        bool operator==(const Kept&) const = default;
    };
    Kept kept() const {
        return {window.Memo1.Lines,
                window.KpPEdit.Text,
                window.CycleEdit.Text,
                window.versionEdit.Text,
                window.Scope.Reference.has_value(),
                services.comparisons.size()};
    }

    // The error box's text and detail for the file chosen in the reader's dialog; empty
    // when there is no error.
    struct Box {
        std::string text, detail;
        bool operator==(const Box&) const = default;
    };
    Box refusal(const Reader& reader, const std::string& path) {
        reader.press(window);
        try {
            services.choose(path);
        } catch (const form::EInOutError& e) {
            return {form::errorReportText(e, window.EnglishUi), e.detail().in(window.EnglishUi)};
        }
        return {};
    }

    TempDir dir;
};

TEST_F(RefusedFiles, EachReaderRefusesADevicePipeFolderAndAnOversizeFile) {
    makeMisleadingFiles(dir);
    const struct {
        const char* name;
        const char* chinese;
    } kinds[] = {
        {"z.par", "不是普通文件（设备）"},
        {"f.par", "不是普通文件（管道）"},
        {"d.par", "不是普通文件（文件夹）"},
        {"big.par", "文件过大：104857600 字节（最多 1048576 字节）"},
    };
    window.Memo1.setText("kept");
    window.KpPEdit.Text = "321";
    for (const Reader& reader : readers()) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(reader.name) + " " + kind.name);
            const Kept before = kept();
            EXPECT_EQ(refusal(reader, dir.file(kind.name)),
                      (Box{kind.chinese, "文件：" + dir.file(kind.name)}));
            EXPECT_EQ(kept(), before);
        }
    }
    window.BitBtn3.click(); // English
    EXPECT_EQ(refusal(readers()[0], dir.file("f.par")).text, "Not a regular file (a pipe)");
}

// Root reads any file, so the refusal is tried as a user the permission bits hold back.
TEST_F(RefusedFiles, AFileThatMayNotBeReadIsReportedAsSuch) {
    openToOthers(dir.path());
    writeBytes(dir.file("secret.par"), "Soft version:1.6\r\nDrive version:2.03\r\n");
    ::chmod(dir.file("secret.par").c_str(), 0600);
    const auto run = runUnprivileged([this] {
        std::string seen;
        for (const Reader& reader : readers()) {
            const Box box = refusal(reader, dir.file("secret.par"));
            seen += box.text + "|" + box.detail + "\n";
        }
        std::fputs(seen.c_str(), stderr);
        return window.Memo1.Lines.empty() ? 0 : 1;
    });
    ASSERT_NE(run.exitStatus, kCouldNotDropPrivileges) << run.err;
    EXPECT_EQ(run.exitStatus, 0) << "the text reached the window";
    std::string expected;
    for (std::size_t i = 0; i < readers().size(); ++i) {
        expected +=
            "File access denied.|文件：" + dir.file("secret.par") + "\n没有读取此文件的权限。\n";
    }
    EXPECT_EQ(run.err, expected);
}

} // namespace
} // namespace pellam::testing
