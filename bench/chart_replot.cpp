// pellam_chart_bench: how long one replot of the oscilloscope chart takes, drawn as the
// window draws it: both channels of 251 samples, a reference trace behind them, both
// cursors with their readout and the panel of step figures, at the chart's size in the
// window. Each replot follows a cursor moved by one sample, as while dragging; a second
// run loads new points before each replot, as after a capture.
//
// Run it with QT_QPA_PLATFORM=offscreen (it sets that itself when no platform is chosen).
// See bench/README.md for the figures.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "form/chart.h"
#include "form/form.h"
#include "gui/chart_view.h"
#include "gui/dispatcher.h"
#include "gui/look.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int kSamples = 251;
constexpr int kChartWidth = 626; // the chart's size in the window
constexpr int kChartHeight = 458;

struct ChartWindow : pellam::form::Form {
    pellam::form::Chart chart{this, "Chart1"};
};

struct RunDispatcher : pellam::gui::Dispatcher {
    void dispatch(const std::function<void()>& handler) override { handler(); }
};

// A damped step on channel 1's scale, its feedback on channel 2's, and a slower reference.
void fillTrace(pellam::form::Chart& chart, double phase) {
    const auto points = [](double damping, double scale, double shift) {
        std::vector<pellam::form::ChartPoint> out;
        for (int i = 0; i < kSamples; ++i) {
            const double t = std::max(0.0, (i - 20) / 10.0 + shift);
            out.push_back({scale * (1 - std::exp(-damping * t) * std::cos(2 * t)),
                           std::to_string(i), pellam::form::clDefault});
        }
        return out;
    };
    chart.Series1.Points = points(0.5, 1000, phase);
    chart.Series2.Points = points(0.3, 16384, phase);
    chart.ReferenceSeries1.Points = points(0.8, 1000, 0);
    chart.ReferenceSeries2.Points = points(0.6, 16384, 0);
    ++chart.Revision;
}

void setUpChart(pellam::form::Chart& chart) {
    chart.Title = "Oscilloscope";
    chart.BottomAxisTitle = "Timer=N*80us";
    chart.Series1.Color = pellam::form::clRed;
    chart.Series2.Color = pellam::form::clGreen;
    chart.Series2.OnRightAxis = true;
    chart.Notes = "Trace  step 2000 rpm  rise 1.17 ms  overshoot 10.0 %  settling 2.08 ms  error "
                  "0 rpm\nRef.  step 2000 rpm  rise 1.60 ms  overshoot 4.3 %  settling 3.20 ms  "
                  "error 0 rpm";
    chart.Cursors.Visible = true;
    chart.Cursors.Samples = {40, 120};
    chart.CursorReadout =
        "C1 #40 (3.2 ms): CH1 1000 rpm, CH2 1200 rpm   C2 #120 (9.6 ms): CH1 1000 rpm, CH2 "
        "1000 rpm\nΔt 80 (6.4 ms)   ΔCH1 0 rpm   ΔCH2 -200 rpm   1/Δt 156.3 Hz";
    chart.MillisecondsPerSample = 0.08;
    chart.MillisecondAxisTitle = "Time (ms)  Timer=N*80us";
    fillTrace(chart, 0);
}

struct Figures {
    double median = 0;
    double p95 = 0;
    double max = 0;
};

Figures figuresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double share) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
    };
    return {at(0.5), at(0.95), ms.back()};
}

// Times `replots` replots; before each, the first cursor moves one sample (and with
// `newPoints` the trace is loaded anew).
Figures timeReplots(pellam::gui::ChartBinder& binder, pellam::form::Chart& chart, int replots,
                    bool newPoints) {
    QCustomPlot& plot = *static_cast<QCustomPlot*>(binder.widget());
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(replots));
    for (int i = 0; i < replots; ++i) {
        chart.Cursors.Samples[0] = 40 + i % 60;
        if (newPoints) {
            fillTrace(chart, (i % 10) / 10.0);
        }
        const auto start = Clock::now();
        binder.refresh();
        plot.replot(QCustomPlot::rpImmediateRefresh);
        ms.push_back(Millis(Clock::now() - start).count());
        QApplication::processEvents();
    }
    return figuresOf(ms);
}

void print(const char* what, const Figures& f) {
    std::printf("%-34s median %.3f ms   95th %.3f ms   max %.3f ms\n", what, f.median, f.p95,
                f.max);
}

} // namespace

int main(int argc, char** argv) {
    int replots = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--replots" && i + 1 < argc) {
            replots = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "Usage: pellam_chart_bench [--replots N]  (default 1000)\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    pellam::gui::applyLookAndFeel(app);

    ChartWindow window;
    setUpChart(window.chart);
    RunDispatcher dispatcher;
    pellam::gui::ChartBinder binder(window.chart, dispatcher);
    QWidget* plot = binder.widget();
    plot->resize(kChartWidth, kChartHeight);
    plot->show();
    binder.refresh();
    QApplication::processEvents();

    std::printf("pellam_chart_bench: %d replots of a %dx%d chart (platform %s)\n", replots,
                kChartWidth, kChartHeight, qPrintable(QGuiApplication::platformName()));
    timeReplots(binder, window.chart, replots / 10, false); // warm up
    print("replot, a cursor moved:", timeReplots(binder, window.chart, replots, false));
    print("replot after new points:", timeReplots(binder, window.chart, replots, true));
    delete plot;
    return 0;
}
