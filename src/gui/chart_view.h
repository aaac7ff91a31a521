#pragma once
// The oscilloscope chart drawn with QCustomPlot: the title above, CH1 on the left value
// axis, CH2 on the right one, the bottom axis fixed at 0 to 250 with its title, white
// background, no legend. A value axis either rescales to its data or keeps the model's
// fixed limits. Point values are read again only when the model's Revision changed.

#include <array>
#include <cstdint>
#include <optional>
#include <qcustomplot.h>
#include <string>

#include "form/chart.h"
#include "gui/binder.h"

namespace pellam::gui {

class ChartBinder : public WidgetBinder<form::Chart, QCustomPlot> {
public:
    ChartBinder(form::Chart& model, Dispatcher& d);
    // The graph showing Series1 (0) or Series2 (1).
    QCPGraph* graph(int series) const { return graphs_[static_cast<std::size_t>(series)]; }
    QCPTextElement* title() const { return title_; }
    // The panel of figures over the plot (hidden while the model's Notes are empty).
    QCPItemText* notes() const { return notes_; }

private:
    void refreshOwn() override;
    static QCPItemText* makeNotesPanel(QCustomPlot& plot);
    bool refreshSeries(const form::ChartSeries& series, int index, bool reload);
    bool refreshAxis(const form::ChartAxis& model, QCPAxis* axis, std::size_t slot,
                     bool dataChanged);

    struct AxisShown {
        bool automatic = true;
        double minimum = 0;
        double maximum = 0;
        bool operator==(const AxisShown&) const = default;
    };

    std::array<QCPGraph*, 2> graphs_{};
    QCPTextElement* title_ = nullptr;
    std::string titleShown_ = "\x01";
    std::string bottomShown_ = "\x01";
    QCPItemText* notes_ = nullptr;
    std::string notesShown_;
    std::uint64_t revisionShown_ = ~std::uint64_t{0};
    std::array<form::TColor, 2> colorShown_{form::clDefault, form::clDefault};
    std::array<std::optional<AxisShown>, 2> axisShown_{};
};

} // namespace pellam::gui
