// The compare window: "只显示差异" hides the rows that do not differ, and a row's "采用文件值"
// hands its key and the file's value over (rows whose file value is shown already have none).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <utility>

#include "app/compare_window.h"
#include "qt_app.h"

namespace pellam::testing {
namespace {

TEST(CompareWindow, DifferencesOnlyAndTakingTheFilesValue) {
    qtApp();
    const std::vector<files::ComparisonRow> rows{
        {"KpP", "KpP", "", "100", "100", "200", true},
        {"KpV", "KpV", "", "50", "50", "50", false},
        {"KiV", "KiV", "", "7", "8", "7", true}, // the drive differs, the file is shown
    };
    std::vector<std::pair<std::string, std::string>> taken;
    std::unique_ptr<QWidget> window(app::showCompareWindow(
        nullptr, rows, "/tmp/a.par", true,
        [&](const std::string& key, const std::string& value) { taken.emplace_back(key, value); }));
    auto* table = window->findChild<QTableWidget*>("CompareTable");
    auto* only = window->findChild<QCheckBox*>("DifferencesOnly");
    ASSERT_TRUE(table && only);
    EXPECT_EQ(only->text(), "Differences only");

    only->setChecked(true);
    EXPECT_FALSE(table->isRowHidden(0));
    EXPECT_TRUE(table->isRowHidden(1));
    EXPECT_FALSE(table->isRowHidden(2));
    only->setChecked(false);
    EXPECT_FALSE(table->isRowHidden(1));

    EXPECT_EQ(window->findChild<QPushButton*>("TakeFileValue_KpV"), nullptr);
    EXPECT_EQ(window->findChild<QPushButton*>("TakeFileValue_KiV"), nullptr);
    auto* take = window->findChild<QPushButton*>("TakeFileValue_KpP");
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->text(), "Take the file's value");
    take->click();
    EXPECT_EQ(taken, (std::vector<std::pair<std::string, std::string>>{{"KpP", "200"}}));
    EXPECT_EQ(table->item(0, 2)->text(), "200"); // the window's column shows it now
}

} // namespace
} // namespace pellam::testing
