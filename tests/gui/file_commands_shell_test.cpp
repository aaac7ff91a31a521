// The file commands in the running program: the dialogs open without blocking and show the
// one filter's description, a choice is handled through the shell (its errors in the error
// box), a file named on the command line is loaded at start, and the comparison with a file
// opens a window beside the main one that highlights what differs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "app/options.h"
#include "app/shell.h"
#include "files/code_page.h"
#include "form/text_lines.h"
#include "qt_app.h"
#include "support/fake_comm_port.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

// The constructor sets up the application object before any widget exists. The destructor accepts
// every message box still open and runs the pending deletions. Without that, boxes from one test
// could show up in the next test's errorTexts().
class FileCommandsShell : public ::testing::Test {
protected:
    FileCommandsShell() { qtApp(); }
    ~FileCommandsShell() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->accept();
            }
        }
        // Runs the deleteLater requests now, because no event loop turns between tests.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The shell is given a fake serial port and a list of one port name, so no real device is
    // opened. start() has already run when the shell is returned.
    std::unique_ptr<app::Shell> startShell(app::Options options = {}) {
        auto shell = std::make_unique<app::Shell>(
            options, [](transport::NotifySink&) { return std::make_unique<FakeCommPort>(); },
            [] { return std::vector<std::string>{"/dev/ttyS0"}; });
        shell->start();
        return shell;
    }

    // Both the save and the open dialogs are reached through this one accessor on the form's
    // services. The tests treat nullptr as meaning that no dialog is open.
    static QFileDialog* fileDialog(app::Shell& shell) {
        return static_cast<app::QtUiServices&>(shell.form().Services).fileDialogs().openDialog();
    }

    // Only visible boxes count, so boxes that were already accepted drop out.
    static std::vector<QString> errorTexts() {
        std::vector<QString> texts;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                texts.push_back(box->text());
            }
        }
        return texts;
    }

    // Each test gets its own temporary directory for the files it writes.
    TempDir dir;
};

// The file holds KpP = 100, and the form then shows 777, so KpP should be the only row that
// differs. Action N9 opens the comparison.
TEST_F(FileCommandsShell, CompareListsEveryParameterAndHighlightsTheOneThatDiffers) {
    auto shell = startShell();
    ui::TFrmMain& form = shell->form();
    form.KpPEdit.Text = "100";
    form.AddToMemo();
    writeBytes(dir.file("set.par"), files::utf8ToGbk(form.Memo1.text()));
    form.KpPEdit.Text = "777";

    shell->mainWindow().findChild<QAction*>("N9")->trigger();
    QFileDialog* open = fileDialog(*shell);
    ASSERT_NE(open, nullptr);
    open->selectFile(QString::fromStdString(dir.file("set.par")));
    // accept() is called through QDialog, and the virtual call still runs the file dialog's own
    // handling of the choice.
    static_cast<QDialog*>(open)->accept();

    auto* compare = shell->mainWindow().findChild<QDialog*>("CompareWindow");
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isVisible());
    EXPECT_FALSE(compare->isModal()); // the main window stays usable
    EXPECT_TRUE(compare->windowTitle().endsWith("set.par")) << compare->windowTitle().toStdString();
    auto* table = compare->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    // The table lists every parameter, 35 rows, not just the ones that differ.
    EXPECT_EQ(table->rowCount(), 35);
    std::vector<QString> highlighted;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->font().bold()) {
            highlighted.push_back(table->item(r, 0)->text());
            EXPECT_EQ(table->item(r, 2)->text(), "777"); // shown
            // No drive has been read yet, so the drive column holds a dash.
            EXPECT_EQ(table->item(r, 3)->text(), "—");   // no drive read yet
            EXPECT_EQ(table->item(r, 4)->text(), "100"); // the file
        }
    }
    // The bold row is the only difference, and the comparison changes nothing on the form.
    EXPECT_EQ(highlighted, std::vector<QString>{"KpP (KpP)"});
    EXPECT_EQ(form.KpPEdit.Text, "777"); // nothing applied
}

// The save records CycleEdit 7 and sample 3 as -123. Both are then changed, and loading the file
// must bring both back.
TEST_F(FileCommandsShell, SaveAndLoadGoThroughDialogsThatDoNotBlock) {
    auto shell = startShell();
    shell->form().CycleEdit.Text = "7";
    shell->form().Scope.ScopeSamples[3] = -123;
    showPage(shell->mainWindow(), 1); // the trace's buttons are on the oscilloscope page
    shell->mainWindow().findChild<QPushButton*>("Button8")->click();
    QFileDialog* save = fileDialog(*shell);
    ASSERT_NE(save, nullptr) << "the click returned while the dialog is open";
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save->nameFilters(), QStringList{"(波形文件)*.osc (*.osc)"});
    EXPECT_TRUE(save->testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(save->defaultSuffix(), "osc");
    // The name chosen ends in ".txt", but the file written is "trace.osc": the filter's extension
    // replaces the one typed.
    save->selectFile(QString::fromStdString(dir.file("trace.txt")));
    static_cast<QDialog*>(save)->accept(); // as the dialog's own button does
    // Line two of the trace file records the sampling period taken from CycleEdit.
    EXPECT_EQ(splitLines(readBytes(dir.file("trace.osc")))[1], "Sampling period:7*80us");

    shell->form().CycleEdit.Text = "1";
    shell->form().Scope.ScopeSamples[3] = 0;
    shell->mainWindow().findChild<QPushButton*>("Button9")->click();
    QFileDialog* open = fileDialog(*shell);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    // The open dialog starts in the directory where the trace was just saved.
    EXPECT_EQ(open->directory().absolutePath(), QString::fromStdString(dir.path().string()));
    // The toolkit trims the leading blank the model's filter has.
    EXPECT_EQ(open->nameFilters(), QStringList{"(波形文件)*.osc (*.osc)"});
    open->selectFile(QString::fromStdString(dir.file("trace.osc")));
    static_cast<QDialog*>(open)->accept();
    EXPECT_EQ(shell->form().Scope.ScopeSamples[3], -123);
    EXPECT_EQ(shell->mainWindow().findChild<QLineEdit*>("CycleEdit")->text(), "7");
}

// The save writes "setup.par" for "setup.txt": the question is about that file, whose
// dialog question never came; "No" brings the dialog back on that name.
TEST_F(FileCommandsShell, SavingUnderAnotherExtensionAsksAboutTheFileReallyReplaced) {
    // A set already exists under the name the save will really write.
    writeBytes(dir.file("setup.par"), "the old set");
    auto shell = startShell();
    const auto replaceQuestion = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box != nullptr && box->isVisible() && box->objectName() == "ReplaceQuestion") {
                return box;
            }
        }
        return static_cast<QMessageBox*>(nullptr);
    };
    const auto saveAs = [&](const std::string& name) {
        QFileDialog* save = fileDialog(*shell);
        ASSERT_NE(save, nullptr);
        save->selectFile(QString::fromStdString(dir.file(name)));
        static_cast<QDialog*>(save)->accept();
    };
    shell->mainWindow().findChild<QPushButton*>("Button16")->click();
    saveAs("setup.txt");
    QMessageBox* question = replaceQuestion();
    ASSERT_NE(question, nullptr);
    // The question names "setup.par", the file that would actually be replaced, not the
    // "setup.txt" that was typed.
    EXPECT_EQ(question->text(), "“setup.par”已存在。要替换它吗？");
    EXPECT_EQ(readBytes(dir.file("setup.par")), "the old set")
        << "nothing written before the answer";
    // "No" writes nothing and reopens the save dialog.
    question->button(QMessageBox::No)->click();
    QFileDialog* again = fileDialog(*shell);
    ASSERT_NE(again, nullptr) << "the dialog comes back";
    EXPECT_EQ(again->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(readBytes(dir.file("setup.par")), "the old set");

    saveAs("setup.txt");
    question = replaceQuestion();
    ASSERT_NE(question, nullptr);
    question->button(QMessageBox::Yes)->click();
    // After "Yes" the set is written, starting with its version line, and no ".txt" file ever
    // appears.
    EXPECT_EQ(splitLines(readBytes(dir.file("setup.par")))[0], "Soft version:1.6");
    EXPECT_FALSE(std::filesystem::exists(dir.file("setup.txt")));

    // Only the extension of the last path component is replaced, whatever its case; the dot in
    // "a.b" stays. A name with no extension gets one appended.
    EXPECT_EQ(app::FileDialogs::savedName("/a.b/setup.TXT", "(数据文件)*.par|*.par"),
              "/a.b/setup.par");
    EXPECT_EQ(app::FileDialogs::savedName("/x/trace", "(波形文件)*.osc|*.osc"), "/x/trace.osc");
}

TEST_F(FileCommandsShell, AFailedOpenIsReportedInTheErrorBox) {
    auto shell = startShell();
    shell->mainWindow().findChild<QPushButton*>("Button15")->click();
    QFileDialog* open = fileDialog(*shell);
    ASSERT_NE(open, nullptr);
    // "description|pattern" becomes "description (pattern)" with the leading blank kept. The
    // dialog then shows it trimmed.
    EXPECT_EQ(app::FileDialogs::nameFilter(" (数据文件)*.par|*.par"), " (数据文件)*.par (*.par)");
    EXPECT_EQ(open->nameFilters(), QStringList{"(数据文件)*.par (*.par)"});
    open->selectFile(QString::fromStdString(dir.file("none.par")));
    static_cast<QDialog*>(open)->accept();
    // Opening a missing file leaves exactly one visible box, holding this text.
    EXPECT_EQ(errorTexts(), std::vector<QString>{"File not found."});
}

TEST_F(FileCommandsShell, AFileOnTheCommandLineIsLoadedAtStart) {
    // A parameter file with CRLF line ends that sets KpP to 77 and Con_word to 4.
    writeBytes(dir.file("setup.par"),
               "Soft version:1.6\r\nDrive version:2.03\r\nx\r\nKpP          =77\r\n"
               "Con_word     =4\r\n");
    app::Options options;
    options.file = dir.file("setup.par");
    auto shell = startShell(options);
    EXPECT_EQ(shell->mainWindow().findChild<QLineEdit*>("KpPEdit")->text(), "77");
    EXPECT_EQ(shell->form().ControlMode, 4);
    // Loading at start leaves the same state as the open button: ControlMode 4 and GroupBox3
    // disabled.
    EXPECT_FALSE(shell->form().GroupBox3.Enabled) << "opened as the button opens";

    // A trace file whose second line gives a sampling period of 5, which becomes CycleEdit.
    writeBytes(dir.file("t.osc"), "v\r\nSampling period:5*80us\r\nCH1:1.a\r\nCH2:2.b\r\nh\r\n");
    options.file = dir.file("t.osc");
    auto second = startShell(options);
    EXPECT_EQ(second->form().CycleEdit.Text, "5");
    // A successful load shows no error box.
    EXPECT_TRUE(errorTexts().empty());

    options.file = dir.file("missing.osc");
    auto third = startShell(options);
    // The shell still starts when the start file is missing; the failure appears only in the error
    // box.
    EXPECT_EQ(errorTexts(), std::vector<QString>{"File not found."});
}

// A pipe without a writer held the start for ever, a link to /dev/zero read until the memory
// ran out: both are refused in the error box, in the window's language, and the window works.
TEST_F(FileCommandsShell, AStartFileThatIsNotARegularFileIsRefusedInTheErrorBox) {
    // A FIFO with no writer, and a symbolic link to a character device, make the two kinds of
    // non-regular file.
    ASSERT_EQ(::mkfifo(dir.file("f.par").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("z.osc"));
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"f.par", "不是普通文件（管道）"}, {"z.osc", "不是普通文件（设备）"}};
    for (const auto& c : cases) {
        app::Options options;
        options.file = dir.file(c.name);
        auto shell = startShell(options);
        EXPECT_EQ(errorTexts(), std::vector<QString>{QString::fromUtf8(c.text)}) << c.name;
        EXPECT_TRUE(shell->mainWindow().isVisible());
        // Closing this case's box keeps the next case's errorTexts() to its own message.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->accept();
            }
        }
    }
}

// Exactly one positional file is allowed. Its extension, .osc or .par, is matched without regard
// to case. Any other extension, a second file, or an argument starting with '-' gives the error
// shown.
TEST(Options, AFileToLoadAtStart) {
    const struct {
        std::vector<std::string> args;
        std::string error;
        std::string file;
    } cases[] = {
        {{"trace.osc"}, "", "trace.osc"},
        {{"--demo", "/x/a.b/Setup.PAR"}, "", "/x/a.b/Setup.PAR"},
        {{"notes.txt"}, "notes.txt: give a trace (.osc) or a parameter file (.par)", ""},
        {{"a.par", "b.osc"}, "one file only: b.osc", ""},
        {{"-x.par"}, "unknown option -x.par", ""},
    };
    for (const auto& c : cases) {
        const app::ParsedOptions parsed = app::parseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(parsed.options.file, c.file);
        }
    }
    EXPECT_EQ(app::startFileKind("a.OSC"), app::StartFileKind::Waveform);
    EXPECT_EQ(app::startFileKind("a.par"), app::StartFileKind::Parameters);
    // "par" has no dot, so it has no extension and is not taken as a parameter file.
    EXPECT_EQ(app::startFileKind("par"), app::StartFileKind::None);
}

} // namespace
} // namespace pellam::testing
