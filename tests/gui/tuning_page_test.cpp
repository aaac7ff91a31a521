// The tuning page as the person sees it: its tab and captions in both languages, the
// history table showing the rows the workbench holds (selecting two and comparing them,
// reverting to one), the figures side by side, the controls named for screen readers; and
// the oscilloscope's two axes on one scale for two channels of one unit.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <qcustomplot.h>
#include <vector>

#include "tuning/step_measurement.h"
#include "view_fixture.h"

namespace pellam::testing {
namespace {

QString plain(QString text) {
    return text.remove(QRegularExpression("&(?!&)"));
}

// A measured row: a 200 rpm step at sample 20 that the feedback overshoots by `overshoot`.
tuning::HistoryRow measuredRow(int kpv, int overshoot) {
    tuning::HistoryRow row;
    row.time = "2026-12-14 06:0" + std::to_string(kpv / 1000) + ":00";
    row.gains = {kpv, 50, 0, 300};
    row.channel1Index = 6;
    row.channel2Index = 7;
    for (int i = 0; i < 251; ++i) {
        const int reference = i < 20 ? 0 : 200;
        row.channel1.push_back(reference);
        row.channel2.push_back(i < 22 ? 0 : i < 30 ? 200 + overshoot : 200);
    }
    row.figures = tuning::measure(row.channel1, row.channel2, row.samplePeriodUs);
    return row;
}

class TuningPageView : public ViewFixture {
protected:
    QTableWidget* table(const char* name) { return widget<QTableWidget>(name); }
    QString heading(const char* grid, int column) {
        return table(grid)->horizontalHeaderItem(column)->text();
    }
    void click(const char* button) { widget<QPushButton>(button)->click(); }
    void hold(std::vector<tuning::HistoryRow> rows) {
        dispatcher.dispatch([&] {
            frm.Tuning.History = std::move(rows);
            frm.Tuning.changed();
        });
    }
};

TEST_F(TuningPageView, IsTheFourthTabAndReCaptionsWithTheLanguage) {
    auto* tabs = widget<QTabWidget>("PageControl1");
    ASSERT_EQ(tabs->count(), 4);
    const struct {
        form::Button& button;
        const char* tab;
        const char* apply;
        const char* revert;
        const char* time;
        const char* figure;
        const char* driveUnits;
    } languages[] = {
        {frm.BitBtn3, "Tuning", "Apply and measure", "Revert to this row", "Time", "Figure",
         "drive units"},
        {frm.BitBtn2, "整定", "应用并测量", "回退到此行", "时间", "指标", "驱动器单位"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.tab);
        dispatcher.dispatch([&] { l.button.click(); });
        EXPECT_EQ(plain(tabs->tabText(3)).toStdString(), l.tab);
        EXPECT_EQ(plain(widget<QPushButton>("TuneApplyButton")->text()).toStdString(), l.apply);
        EXPECT_EQ(plain(widget<QPushButton>("TuneRevertButton")->text()).toStdString(), l.revert);
        EXPECT_EQ(heading("TuneHistoryGrid", 0).toStdString(), l.time);
        EXPECT_EQ(heading("TuneFiguresGrid", 0).toStdString(), l.figure);
        EXPECT_TRUE(widget<QLabel>("TuneAmplitudeDriveLabel")->text().contains(l.driveUnits));
    }
}

TEST_F(TuningPageView, TheStepTestShowsTheDrivesUnitsBesideRpmAndMilliseconds) {
    auto* amplitude = widget<QLineEdit>("TuneAmplitudeEdit");
    auto* time = widget<QLineEdit>("TuneSwitchingEdit");
    amplitude->setText("3000");
    emit amplitude->textEdited("3000");
    time->setText("40");
    emit time->textEdited("40");
    EXPECT_EQ(widget<QLabel>("TuneAmplitudeDriveLabel")->text(), "= 16384 驱动器单位");
    EXPECT_EQ(widget<QLabel>("TuneSwitchingDriveLabel")->text(), "= 500 ×80us");
    EXPECT_EQ(frm.Tuning.StepAmplitudeRpm, 3000);
    // A text on its way to a number leaves the workbench, and the edit, as they are.
    amplitude->setText("");
    emit amplitude->textEdited("");
    EXPECT_EQ(frm.Tuning.StepAmplitudeRpm, 3000);
    EXPECT_EQ(amplitude->text(), "");
}

TEST_F(TuningPageView, TheHistoryTableShowsTheRowsAndComparesTheTwoSelected) {
    hold({measuredRow(1000, 40), measuredRow(2000, 10), measuredRow(3000, 20)});
    QTableWidget* history = table("TuneHistoryGrid");
    ASSERT_EQ(history->rowCount(), 3);
    EXPECT_EQ(history->item(0, 0)->text(), "06:01:00");
    EXPECT_EQ(history->item(1, 1)->text(), "2000");
    EXPECT_EQ(history->item(0, 6)->text(), "20.0") << "overshoot of 40 on a 200 rpm step";
    EXPECT_EQ(history->item(2, 11)->data(Qt::AccessibleTextRole).toString(),
              QString::fromUtf8("参考与反馈波形"));
    // The last row is the chart's trace, its figures in the table's first column.
    EXPECT_EQ(table("TuneFiguresGrid")->item(1, 1)->text(), "10.0");

    // Two rows picked, then "比较两行": B over A, the figures side by side and B - A.
    history->selectionModel()->select(
        QItemSelection(history->model()->index(0, 0), history->model()->index(0, 11)),
        QItemSelectionModel::Select);
    history->selectionModel()->select(
        QItemSelection(history->model()->index(2, 0), history->model()->index(2, 11)),
        QItemSelectionModel::Select);
    EXPECT_EQ(frm.TuneHistoryGrid.Selected, (std::vector<int>{0, 2}));
    click("TuneCompareButton");
    ASSERT_TRUE(frm.Tuning.ComparedRows.has_value());
    EXPECT_EQ(*frm.Tuning.ComparedRows, (std::pair<std::size_t, std::size_t>{0, 2}));
    QTableWidget* figures = table("TuneFiguresGrid");
    EXPECT_EQ(heading("TuneFiguresGrid", 1), "B");
    EXPECT_EQ(figures->item(1, 1)->text(), "10.0");
    EXPECT_EQ(figures->item(1, 2)->text(), "20.0");
    EXPECT_EQ(figures->item(1, 3)->text(), "-10.0");
    auto* chart = widget<QCustomPlot>("TuneChart");
    EXPECT_EQ(chart->graph(1)->data()->at(25)->value, 220) << "B's feedback in front";
    EXPECT_EQ(chart->graph(3)->data()->at(25)->value, 240) << "A's feedback behind it";

    // One row picked: comparing asks for two; "回退到此行" takes its gains (the port is
    // closed, so the workbench says so and sends nothing).
    history->selectionModel()->select(
        QItemSelection(history->model()->index(1, 0), history->model()->index(1, 11)),
        QItemSelectionModel::ClearAndSelect);
    click("TuneCompareButton");
    ASSERT_FALSE(services.messages.empty());
    EXPECT_NE(services.messages.back().find("Ctrl"), std::string::npos);
    click("TuneRevertButton");
    EXPECT_EQ(widget<QLineEdit>("TuneKpVEdit")->text(), "2000");
    EXPECT_TRUE(port.sent.empty());
}

TEST_F(TuningPageView, ControlsAreNamedForScreenReadersAndTheKeyboard) {
    const std::pair<const char*, const char*> named[] = {
        {"TuneKpVEdit", "KpV："},          {"TuneAmplitudeEdit", "幅值："},
        {"TuneCH2ComboBox", "反馈："},     {"TuneCycleEdit", "周期："},
        {"TuneHistoryGrid", "历史记录："}, {"TuneFiguresGrid", "阶跃指标："},
    };
    for (const auto& [name, accessible] : named) {
        EXPECT_EQ(widget(name)->accessibleName().toStdString(), accessible) << name;
    }
    EXPECT_EQ(widget<QLabel>("TuneHistoryLabel")->buddy(), widget("TuneHistoryGrid"));
    // The names follow the language.
    dispatcher.dispatch([&] { frm.BitBtn3.click(); });
    EXPECT_EQ(widget("TuneAmplitudeEdit")->accessibleName(), "Amplitude:");
}

TEST_F(TuningPageView, SameUnitChannelsShareTheOscilloscopesScaleUntilTheBoxIsCleared) {
    auto* plot = widget<QCustomPlot>("Chart1");
    const auto capture = [&](int channel1, int channel2) {
        dispatcher.dispatch([&] {
            frm.CH1ComboBox.ItemIndex = channel1;
            frm.CH2ComboBox.ItemIndex = channel2;
            for (std::size_t i = 0; i < 251; ++i) {
                frm.Scope.ScopeSamples[i] = i < 20 ? 0 : 1000;
                frm.Scope.ScopeSamples[251 + i] = i < 20 ? -30 : 970;
            }
            frm.OSCShow();
        });
    };
    capture(6, 7); // VREF and VFDB
    EXPECT_EQ(plot->yAxis->range(), plot->yAxis2->range());
    EXPECT_LE(plot->yAxis->range().lower, -30);
    capture(4, 5); // PREF and PFDB: each axis its own
    EXPECT_NE(plot->yAxis->range(), plot->yAxis2->range());
    capture(2, 3); // IqREF and IqFDB
    EXPECT_EQ(plot->yAxis->range(), plot->yAxis2->range());
    widget<QAbstractButton>("ShareScaleCheckBox")->click();
    EXPECT_FALSE(frm.ShareScaleCheckBox.checked());
    EXPECT_NE(plot->yAxis->range(), plot->yAxis2->range());
}

} // namespace
} // namespace pellam::testing
