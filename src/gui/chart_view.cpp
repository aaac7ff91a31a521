#include "gui/chart_view.h"

#include "gui/look.h"

namespace pellam::gui {
namespace {

// The share of the trace's span an automatic axis adds above and below it.
constexpr double kAutomaticHeadroom = 0.05;

} // namespace

ChartBinder::ChartBinder(form::Chart& model, Dispatcher& d)
    : WidgetBinder(model, new QCustomPlot, d) {
    QCustomPlot& plot = *widget_;
    plot.setBackground(Qt::white);
    plot.legend->setVisible(false);
    plot.xAxis2->setVisible(false);
    plot.yAxis2->setVisible(true);
    plot.yAxis2->setTickLabels(true);
    plot.xAxis->setRange(0, 250);
    plot.plotLayout()->insertRow(0);
    QFont titleFont = windowFont();
    titleFont.setBold(true);
    title_ = new QCPTextElement(&plot, QString(), titleFont);
    plot.plotLayout()->addElement(0, 0, title_);
    graphs_[0] = plot.addGraph(plot.xAxis, plot.yAxis);
    graphs_[1] = plot.addGraph(plot.xAxis, plot.yAxis2);
    for (QCPGraph* g : graphs_) {
        g->setLineStyle(QCPGraph::lsLine);
        g->setScatterStyle(QCPScatterStyle::ssNone);
    }
    notes_ = makeNotesPanel(plot);
}

// The panel of figures: top left inside the plot, on a light box so the traces behind
// it stay readable.
QCPItemText* ChartBinder::makeNotesPanel(QCustomPlot& plot) {
    auto* notes = new QCPItemText(&plot);
    notes->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    notes->setTextAlignment(Qt::AlignLeft);
    notes->position->setType(QCPItemPosition::ptAxisRectRatio);
    notes->position->setCoords(0.01, 0.01);
    notes->setClipToAxisRect(true);
    notes->setFont(windowFont());
    notes->setPadding(QMargins(4, 2, 4, 2));
    notes->setBrush(QBrush(QColor(255, 255, 255, 220)));
    notes->setPen(QPen(QColor(160, 160, 160)));
    notes->setVisible(false);
    return notes;
}

void ChartBinder::refreshOwn() {
    bool replot = false;
    if (titleShown_ != model_.Title) {
        title_->setText(qs(model_.Title));
        titleShown_ = model_.Title;
        replot = true;
    }
    if (bottomShown_ != model_.BottomAxisTitle) {
        widget_->xAxis->setLabel(qs(model_.BottomAxisTitle));
        bottomShown_ = model_.BottomAxisTitle;
        replot = true;
    }
    if (notesShown_ != model_.Notes) {
        notes_->setText(qs(model_.Notes));
        notes_->setVisible(!model_.Notes.empty());
        notesShown_ = model_.Notes;
        replot = true;
    }
    const bool reload = revisionShown_ != model_.Revision;
    revisionShown_ = model_.Revision;
    bool dataChanged = refreshSeries(model_.Series1, 0, reload);
    dataChanged = refreshSeries(model_.Series2, 1, reload) || dataChanged;
    replot = refreshAxis(model_.LeftAxis, widget_->yAxis, 0, dataChanged) || replot;
    replot = refreshAxis(model_.RightAxis, widget_->yAxis2, 1, dataChanged) || replot;
    if (replot || dataChanged) {
        widget_->replot(QCustomPlot::rpQueuedReplot);
    }
}

// Loads the points when the model's revision moved (or the view has none yet) and keeps
// the pen and the value axis as the series says. Returns whether the points changed.
bool ChartBinder::refreshSeries(const form::ChartSeries& series, int index, bool reload) {
    QCPGraph* g = graph(index);
    QCPAxis* valueAxis = series.OnRightAxis ? widget_->yAxis2 : widget_->yAxis;
    if (g->valueAxis() != valueAxis) {
        g->setValueAxis(valueAxis);
    }
    form::TColor color = series.Color;
    if (color == form::clDefault && !series.Points.empty()) {
        color = series.Points.front().Color;
    }
    if (colorShown_[static_cast<std::size_t>(index)] != color) {
        const QColor pen = toQColor(color);
        g->setPen(QPen(pen.isValid() ? pen : QColor(Qt::blue), 1));
        colorShown_[static_cast<std::size_t>(index)] = color;
    }
    const bool sizeDiffers = g->data()->size() != static_cast<int>(series.Points.size());
    if (!reload && !sizeDiffers) {
        return false;
    }
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(static_cast<int>(series.Points.size()));
    values.reserve(static_cast<int>(series.Points.size()));
    for (std::size_t i = 0; i < series.Points.size(); ++i) {
        keys.push_back(static_cast<double>(i));
        values.push_back(series.Points[i].Y);
    }
    g->setData(keys, values, true);
    return true;
}

// Automatic axes follow the data; fixed axes keep the model's limits.
bool ChartBinder::refreshAxis(const form::ChartAxis& model, QCPAxis* axis, std::size_t slot,
                              bool dataChanged) {
    const AxisShown wanted{model.Automatic, model.minimum(), model.maximum()};
    if (axisShown_[slot] == wanted && !(wanted.automatic && dataChanged)) {
        return false;
    }
    if (wanted.automatic) {
        axis->rescale();
        // A little room above and below, so that a trace's flat top and bottom are not
        // drawn on the plot's edge.
        const QCPRange fitted = axis->range();
        const double room = fitted.size() * kAutomaticHeadroom;
        if (room > 0) {
            axis->setRange(fitted.lower - room, fitted.upper + room);
        }
    } else if (wanted.minimum < wanted.maximum) {
        axis->setRange(wanted.minimum, wanted.maximum);
    }
    axisShown_[slot] = wanted;
    return true;
}

} // namespace pellam::gui
