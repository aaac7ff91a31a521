// The oscilloscope chart on screen: two series of 251 points on their own value axes, the
// bottom axis fixed at 0 to 250, new values shown only when the model says it plotted.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <qcustomplot.h>

#include "gui/chart_picture.h"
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

// A reference sits behind the trace in the channels' colours, faded, on the same axes; the
// panel of figures shows while the model has notes.
TEST_F(ChartViewTest, DrawsTheReferenceFadedBehindTheTraceAndThePanelOfFigures) {
    plotValues(2, -1);
    QCPGraph* kept1 = plot->graph(2);
    QCPGraph* kept2 = plot->graph(3);
    EXPECT_EQ(kept1->data()->size(), 0);
    frm.RefSetButton.click(); // the model keeps the trace
    refresh();
    EXPECT_EQ(kept1->data()->size(), 251);
    EXPECT_EQ((kept2->data()->begin() + 250)->value, frm.Chart1.ReferenceSeries2.Points[250].Y);
    EXPECT_EQ(kept1->valueAxis(), plot->yAxis);
    EXPECT_EQ(kept2->valueAxis(), plot->yAxis2);
    EXPECT_EQ(kept1->pen().color().rgb(), QColor(255, 0, 0).rgb());
    EXPECT_LT(kept1->pen().color().alpha(), 255);
    EXPECT_EQ(kept2->pen().color().rgb(), QColor(0, 128, 0).rgb());
    EXPECT_LT(plot->layer(QStringLiteral("reference"))->index(), plot->graph(0)->layer()->index());
    widget<QPushButton>("RefClearButton")->click();
    EXPECT_EQ(kept1->data()->size(), 0);

    auto* panel = qobject_cast<QCPItemText*>(plot->item(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->visible());
    frm.Chart1.Notes = "Trace  step 2000 rpm";
    refresh();
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->text(), "Trace  step 2000 rpm");
}

// The time axis zooms with the keys and the wheel; an automatic value axis does not; the
// reset button and a double click bring the whole trace back, fixed axes to their limits.
TEST_F(ChartViewTest, ZoomsTheTimeAxisAndResetsToTheWholeTrace) {
    plotValues(2, -1);
    const QCPRange automatic = plot->yAxis->range();
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
    QApplication::sendEvent(plot, &plus);
    EXPECT_EQ(plot->xAxis->range(), QCPRange(62.5, 187.5));
    EXPECT_FALSE(plot->axisRect()->rangeZoomAxes(Qt::Vertical).contains(plot->yAxis));
    EXPECT_EQ(plot->yAxis->range(), automatic);

    widget<QRadioButton>("CH1_FixedRadioButton")->click();
    EXPECT_TRUE(plot->axisRect()->rangeZoomAxes(Qt::Vertical).contains(plot->yAxis));
    EXPECT_FALSE(plot->axisRect()->rangeZoomAxes(Qt::Vertical).contains(plot->yAxis2));
    plot->yAxis->scaleRange(0.5); // as the wheel does
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-");
    QApplication::sendEvent(plot, &minus);
    QApplication::sendEvent(plot, &minus);
    EXPECT_EQ(plot->xAxis->range(), QCPRange(-125, 375));

    widget<QPushButton>("ZoomResetButton")->click();
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 250));
    EXPECT_EQ(plot->yAxis->range(), QCPRange(-100, 100));

    plot->xAxis->setRange(10, 20);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(100, 100), QPointF(100, 100),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &twice);
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 250));
}

// The pictures the export saves: a PNG and an SVG of the chart as drawn.
TEST_F(ChartViewTest, DrawsThePicturesTheExportSaves) {
    plot->resize(400, 300);
    const QByteArray png = gui::chartPng(*plot);
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    EXPECT_EQ(image.size(), QSize(400, 300));
    const QByteArray svg = gui::chartSvg(*plot);
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("Oscilloscope"));
}

} // namespace
} // namespace pellam::testing
