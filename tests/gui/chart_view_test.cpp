// The oscilloscope chart on screen: two series of 251 points on their own value axes, the
// bottom axis fixed at 0 to 250, new values shown only when the model says it plotted.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <qcustomplot.h>

#include "gui/form_view.h"
#include "view_fixture.h"

namespace pellam::testing {
namespace {

class ChartViewTest : public ViewFixture {
protected:
    ChartViewTest() { plot = widget<QCustomPlot>("Chart1"); }
    void plotValues(double ch1, double ch2) {
        for (int i = 0; i <= 250; ++i) {
            frm.Chart1.Series1.Points[static_cast<std::size_t>(i)].Y = ch1 * i;
            frm.Chart1.Series2.Points[static_cast<std::size_t>(i)].Y = ch2 * i;
        }
        ++frm.Chart1.Revision;
        refresh();
    }
    QCustomPlot* plot = nullptr;
};

TEST_F(ChartViewTest, ShowsBothSeriesOnTheirAxesAfterStartUp) {
    ASSERT_EQ(plot->graphCount(), 4); // the two channels, then the two of a reference
    QCPGraph* ch1 = plot->graph(0);
    QCPGraph* ch2 = plot->graph(1);
    EXPECT_EQ(ch1->data()->size(), 251);
    EXPECT_EQ(ch2->data()->size(), 251);
    EXPECT_EQ(ch1->valueAxis(), plot->yAxis);
    EXPECT_EQ(ch2->valueAxis(), plot->yAxis2);
    EXPECT_EQ(ch1->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(ch2->pen().color(), QColor(0, 128, 0));
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 250));
    EXPECT_EQ(plot->xAxis->label(), "Timer=N*采样周期");
    EXPECT_FALSE(plot->legend->visible());
    EXPECT_TRUE(plot->yAxis2->visible());
    EXPECT_FALSE(plot->xAxis2->visible());
    auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Oscilloscope");
}

TEST_F(ChartViewTest, RedrawsWhenTheModelPlotted) {
    plotValues(2, -1);
    EXPECT_EQ((plot->graph(0)->data()->begin() + 250)->value, 500);
    EXPECT_EQ((plot->graph(1)->data()->begin() + 250)->value, -250);
    // Automatic axes take the data's range, with 5 % room above and below.
    EXPECT_EQ(plot->yAxis->range(), QCPRange(-25, 525));
    EXPECT_EQ(plot->yAxis2->range(), QCPRange(-262.5, 12.5));

    // Values changed without a new revision are not plotted yet.
    frm.Chart1.Series1.Points[10].Y = 12345;
    refresh();
    EXPECT_EQ((plot->graph(0)->data()->begin() + 10)->value, 20);
}

TEST_F(ChartViewTest, FixedAxesKeepTheirLimits) {
    frm.Chart1.LeftAxis.Automatic = false;
    frm.Chart1.LeftAxis.setMaximum(100);
    frm.Chart1.LeftAxis.setMinimum(-100);
    plotValues(3, 1);
    EXPECT_EQ(plot->yAxis->range(), QCPRange(-100, 100));
    EXPECT_EQ(plot->yAxis2->range(), QCPRange(-12.5, 262.5));
    frm.Chart1.LeftAxis.Automatic = true;
    refresh();
    EXPECT_EQ(plot->yAxis->range(), QCPRange(-37.5, 787.5));
    frm.Chart1.BottomAxisTitle = "Timer=N*80us";
    refresh();
    EXPECT_EQ(plot->xAxis->label(), "Timer=N*80us");
}

// The axis controls on screen reach the chart: "Fixed", the arrows and typing set the value
// axis; an inverted limit is refused in the error report and the axis stays.
TEST_F(ChartViewTest, AxisControlsOnScreenSetTheValueAxis) {
    widget<QRadioButton>("CH1_FixedRadioButton")->click();
    EXPECT_EQ(plot->yAxis->range(), QCPRange(-100, 100));
    widget<QWidget>("UpDown1")->findChild<QToolButton*>("up")->click();
    EXPECT_EQ(widget<QLineEdit>("CH1_MaximamEdit")->text(), "101");
    EXPECT_EQ(plot->yAxis->range(), QCPRange(-100, 101));

    auto* minimum = widget<QLineEdit>("CH1_MinimamEdit");
    minimum->selectAll();
    for (const QChar c : QStringLiteral("500")) { // typed key by key
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, c);
        QApplication::sendEvent(minimum, &press);
    }
    EXPECT_EQ(dispatcher.errors,
              std::vector<std::string>{"Axis Minimum Value must be <= Maximum."});
    EXPECT_EQ(plot->yAxis->range(), QCPRange(50, 101)); // "5", then "50"; "500" refused

    widget<QRadioButton>("CH1_AutRadioButton")->click();
    EXPECT_TRUE(plot->yAxis->range().contains(0)) << "rescaled to the flat trace at 0";
}

} // namespace
} // namespace pellam::testing
