// The oscilloscope chart on screen: two series of 251 points on their own value axes, the
// bottom axis fixed at 0 to 250 (in samples or milliseconds), new values shown only when the
// model says it plotted, and the two cursors dragged on it with their readout.
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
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

// A trace with known values: channel 1 ten per sample, channel 2 minus the sample, taken at
// 80 us; the chart laid out at its size so that pixels and samples match.
class ChartCursorsTest : public ChartViewTest {
protected:
    ChartCursorsTest() {
        for (std::size_t i = 0; i < scope::PointsPerChannel; ++i) {
            frm.Scope.channel1()[i] = static_cast<std::int32_t>(10 * i);
            frm.Scope.channel2()[i] = -static_cast<std::int32_t>(i);
        }
        frm.Scope.SamplePeriodUs = 80;
        dispatcher.dispatch([this] { frm.OSCShow(); });
        plot->replot();
    }
    // The cursor lines and the readout's line under the title.
    QCPItemStraightLine* line(int cursor) const {
        QList<QCPItemStraightLine*> lines;
        for (int i = 0; i < plot->itemCount(); ++i) {
            if (auto* l = qobject_cast<QCPItemStraightLine*>(plot->item(i))) {
                lines.push_back(l);
            }
        }
        return lines.value(cursor);
    }
    QString readout() const {
        auto* text = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(1, 0));
        return text != nullptr ? text->text() : QString();
    }
    QPointF onPlot(double sample) const {
        return {plot->xAxis->coordToPixel(sample), plot->axisRect()->center().y() + 0.0};
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, plot->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    }
    void toggle(const char* box) {
        widget<QCheckBox>(box)->click();
        plot->replot();
    }
};

TEST_F(ChartCursorsTest, ADraggedCursorReadsTheTraceAtItsSample) {
    EXPECT_FALSE(line(0)->visible());
    toggle("CursorsCheckBox");
    ASSERT_TRUE(line(0)->visible());
    EXPECT_EQ(line(0)->point1->key(), 50);
    EXPECT_EQ(line(1)->point1->key(), 150);
    EXPECT_EQ(readout(), "光标1 #50：CH1 500，CH2 -50   光标2 #150：CH1 1500，CH2 -150\n"
                         "Δt 100   ΔCH1 1000   ΔCH2 -100   1/Δt 125 Hz");

    // Taken a pixel beside the line, dragged over and dropped on sample 120: the plot does
    // not pan meanwhile.
    mouse(QEvent::MouseButtonPress, onPlot(50) + QPointF(2, 0));
    mouse(QEvent::MouseMove, onPlot(90.2));
    EXPECT_EQ(frm.Chart1.Cursors.Samples[0], 90);
    mouse(QEvent::MouseMove, onPlot(119.8));
    mouse(QEvent::MouseButtonRelease, onPlot(119.8));
    EXPECT_EQ(frm.Chart1.Cursors.Samples[0], 120);
    EXPECT_EQ(line(0)->point1->key(), 120);
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 250));
    EXPECT_EQ(readout(), "光标1 #120：CH1 1200，CH2 -120   光标2 #150：CH1 1500，CH2 -150\n"
                         "Δt 30   ΔCH1 300   ΔCH2 -30   1/Δt 416.7 Hz");

    // Over the trace's end the cursor stays on its last sample; both on one sample: no 1/Δt.
    mouse(QEvent::MouseButtonPress, onPlot(150));
    mouse(QEvent::MouseButtonRelease, onPlot(400));
    EXPECT_EQ(frm.Chart1.Cursors.Samples[1], 250);
    mouse(QEvent::MouseButtonPress, onPlot(250));
    mouse(QEvent::MouseButtonRelease, onPlot(120));
    EXPECT_TRUE(readout().endsWith("1/Δt —")) << readout().toStdString();

    // Away from the lines a press pans as before, and the cursors stay.
    mouse(QEvent::MouseButtonPress, onPlot(200));
    mouse(QEvent::MouseMove, onPlot(180));
    mouse(QEvent::MouseButtonRelease, onPlot(180));
    EXPECT_NE(plot->xAxis->range(), QCPRange(0, 250));
    EXPECT_EQ(frm.Chart1.Cursors.Samples, (std::array<int, 2>{120, 120}));

    toggle("CursorsCheckBox");
    EXPECT_FALSE(line(0)->visible());
    EXPECT_EQ(readout(), "") << "the readout's line leaves the layout";
}

// "Cursor 1 here" in the context menu puts the first cursor on the sample under the mouse.
TEST_F(ChartCursorsTest, TheContextMenuPlacesACursorWhereItWasOpened) {
    const QPoint at = onPlot(30).toPoint();
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == "光标1 放在此处") {
                action->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, plot->mapToGlobal(at));
    QApplication::sendEvent(plot, &event);
    EXPECT_TRUE(widget<QCheckBox>("CursorsCheckBox")->isChecked());
    EXPECT_EQ(frm.Chart1.Cursors.Samples[0], 30);
    EXPECT_TRUE(line(0)->visible());
}

// In milliseconds the ticks stand where those times fall on the sample axis; zoom, pan and
// the reset work on it as on samples.
TEST_F(ChartCursorsTest, TheMillisecondAxisLabelsTheSameSamplesInMilliseconds) {
    toggle("MsAxisCheckBox");
    EXPECT_EQ(plot->xAxis->label(), "时间 (ms)  Timer=N*80us");
    const QVector<double> ticks = plot->xAxis->tickVector();
    const QVector<QString> labels = plot->xAxis->tickVectorLabels();
    ASSERT_GE(ticks.size(), 3);
    for (int i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(labels[i].toDouble(), ticks[i] * 0.08, 1e-9) << labels[i].toStdString();
    }
    EXPECT_EQ(labels.last(), "20"); // sample 250
    EXPECT_EQ(plot->graph(0)->data()->size(), 251);
    EXPECT_EQ((plot->graph(0)->data()->end() - 1)->key, 250);

    toggle("CursorsCheckBox");
    EXPECT_TRUE(readout().startsWith("光标1 #50 (4 ms)：CH1 500")) << readout().toStdString();

    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
    QApplication::sendEvent(plot, &plus);
    EXPECT_EQ(plot->xAxis->range(), QCPRange(62.5, 187.5));
    plot->replot();
    EXPECT_NEAR(plot->xAxis->tickVectorLabels().first().toDouble(),
                plot->xAxis->tickVector().first() * 0.08, 1e-9);
    QMouseEvent twice(QEvent::MouseButtonDblClick, onPlot(100), plot->mapToGlobal(onPlot(100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &twice);
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 250));

    toggle("MsAxisCheckBox"); // back to samples
    EXPECT_EQ(plot->xAxis->label(), "Timer=N*采样周期");
    EXPECT_EQ(plot->xAxis->tickVectorLabels().last(), "250");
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
