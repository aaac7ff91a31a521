#pragma once
// The oscilloscope chart drawn with QCustomPlot: the title above, CH1 on the left value
// axis, CH2 on the right one, the bottom axis fixed at 0 to 250 with its title, white
// background, no legend. A value axis either rescales to its data or keeps the model's
// fixed limits, or shows the one scale the model gives both axes. Point values are read again only
// when the model's Revision changed. The time axis counts samples, or is labelled in milliseconds;
// two cursors can be dragged along it, their readout in a line under the title.

#include <QKeyEvent>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <qcustomplot.h>
#include <string>
#include <utility>
#include <vector>

#include "form/chart.h"
#include "gui/binder.h"
#include "gui/chart_cursor_lines.h"
#include "gui/millisecond_ticker.h"

namespace pellam::gui {

class ChartBinder : public WidgetBinder<form::Chart, QCustomPlot> {
public:
    ChartBinder(form::Chart& model, Dispatcher& d);
    // The graph showing Series1 (0) or Series2 (1).
    QCPGraph* graph(int series) const { return graphs_[static_cast<std::size_t>(series)]; }
    QCPTextElement* title() const { return title_; }
    // The panel of figures over the plot (hidden while the model's Notes are empty).
    QCPItemText* notes() const { return notes_; }
    // The graph showing the reference's channel 1 (0) or 2 (1).
    QCPGraph* referenceGraph(int channel) const {
        return references_[static_cast<std::size_t>(channel)];
    }
    const ChartCursorLines& cursors() const { return *cursors_; }
    // The line under the title that shows the cursors' readout (not in the layout while
    // the readout is empty).
    QCPTextElement* readout() const { return readout_; }

private:
    void refreshOwn() override;
    static QCPItemText* makeNotesPanel(QCustomPlot& plot);
    // The colour a series asks for (clDefault: its first point's) and its value axis.
    struct SeriesLook {
        form::TColor color;
        bool onRightAxis;
    };
    bool refreshSeries(const std::vector<form::ChartPoint>& points, SeriesLook look, QCPGraph* g,
                       form::TColor& colorShown, int alpha, bool reload);
    void setUpZoom(QCustomPlot& plot);
    bool zoomKey(int key);
    void zoomAxes();
    void resetView();
    void showMenu(const QPoint& at);
    bool mouseEvent(QEvent* event);
    bool refreshTimeAxis();
    bool refreshCursors();
    bool refreshAxis(const form::ChartAxis& model, QCPAxis* axis, std::size_t slot,
                     bool dataChanged);

    struct AxisShown {
        bool automatic = true;
        double minimum = 0;
        double maximum = 0;
        std::optional<form::ValueSpan> shared;
        bool operator==(const AxisShown&) const = default;
    };

    // Passes the chart's key presses and mouse events to handlers; an event one takes goes
    // no further.
    struct InputFilter : QObject {
        std::function<bool(int)> onKey;
        std::function<bool(QEvent*)> onMouse;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::KeyPress && onKey &&
                onKey(static_cast<QKeyEvent*>(event)->key())) {
                return true;
            }
            if (onMouse && onMouse(event)) {
                return true;
            }
            return QObject::eventFilter(watched, event);
        }
    };

    std::array<QCPGraph*, 2> graphs_{};
    std::array<QCPGraph*, 2> references_{};
    InputFilter input_;
    std::uint64_t viewResetsShown_ = 0;
    QCPTextElement* title_ = nullptr;
    std::string titleShown_ = "\x01";
    std::string bottomShown_ = "\x01";
    QCPItemText* notes_ = nullptr;
    std::string notesShown_;
    QCPTextElement* readout_ = nullptr;
    std::string readoutShown_;
    std::unique_ptr<ChartCursorLines> cursors_;
    std::optional<int> draggedCursor_;
    QSharedPointer<QCPAxisTicker> sampleTicker_;
    QSharedPointer<MillisecondTicker> millisecondTicker_;
    double msPerSampleShown_ = 0;
    std::uint64_t revisionShown_ = ~std::uint64_t{0};
    std::array<form::TColor, 2> colorShown_{form::clDefault, form::clDefault};
    std::array<form::TColor, 2> referenceColorShown_{form::clDefault, form::clDefault};
    std::array<std::optional<AxisShown>, 2> axisShown_{};
    std::optional<std::pair<bool, bool>> zoomAxesShown_; // left and right axis automatic
};

} // namespace pellam::gui
