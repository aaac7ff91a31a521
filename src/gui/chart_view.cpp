#include "gui/chart_view.h"

#include <QMenu>
#include <QMouseEvent>
#include <cmath>

#include "gui/look.h"

namespace pellam::gui {

namespace {

// The share of the trace's span an automatic axis adds above and below it.
constexpr double kAutomaticHeadroom = 0.05;
constexpr double kLastSample = 250;
// How much of its own colour a reference line keeps.
constexpr int kReferenceAlpha = 80;

// 1 stands for fully opaque.
int alphaOf(int alpha) {
    return alpha == 1 ? 255 : alpha;
}

} // namespace

ChartBinder::ChartBinder(form::Chart& model, Dispatcher& d)
    : WidgetBinder(model, new QCustomPlot, d) {
    QCustomPlot& plot = *widget_;
    plot.setBackground(Qt::white);
    plot.legend->setVisible(false);
    plot.xAxis2->setVisible(false);
    plot.yAxis2->setVisible(true);
    plot.yAxis2->setTickLabels(true);
    plot.xAxis->setRange(0, kLastSample);
    plot.plotLayout()->insertRow(0);
    QFont titleFont = windowFont();
    titleFont.setBold(true);
    title_ = new QCPTextElement(&plot, QString(), titleFont);
    plot.plotLayout()->addElement(0, 0, title_);
    graphs_[0] = plot.addGraph(plot.xAxis, plot.yAxis);
    graphs_[1] = plot.addGraph(plot.xAxis, plot.yAxis2);
    // The reference on a layer of its own under the live trace, so it is drawn behind it.
    plot.addLayer(QStringLiteral("reference"), plot.layer(QStringLiteral("grid")),
                  QCustomPlot::limAbove);
    references_[0] = plot.addGraph(plot.xAxis, plot.yAxis);
    references_[1] = plot.addGraph(plot.xAxis, plot.yAxis2);
    references_[0]->setLayer(QStringLiteral("reference"));
    references_[1]->setLayer(QStringLiteral("reference"));
    for (QCPGraph* g : {references_[0], references_[1], graphs_[0], graphs_[1]}) {
        g->setLineStyle(QCPGraph::lsLine);
        g->setScatterStyle(QCPScatterStyle::ssNone);
    }
    notes_ = makeNotesPanel(plot);
    // The readout's line joins the layout under the title while there is a readout.
    readout_ = new QCPTextElement(&plot, QString(), windowFont());
    readout_->setVisible(false);
    cursors_ = std::make_unique<ChartCursorLines>(plot);
    sampleTicker_ = plot.xAxis->ticker();
    millisecondTicker_.reset(new MillisecondTicker);
    setUpZoom(plot);
    plot.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&plot, &QWidget::customContextMenuRequested, &plot,
                     [this](const QPoint& at) { showMenu(at); });
}

// The time axis zooms with the wheel and pans with a drag; a double click shows the whole
// trace again. A value axis joins in only while it has fixed limits, so an automatic axis
// keeps following the trace.
void ChartBinder::setUpZoom(QCustomPlot& plot) {
    plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot.setFocusPolicy(Qt::ClickFocus);
    QObject::connect(&plot, &QCustomPlot::mouseDoubleClick, &plot,
                     [this](QMouseEvent*) { resetView(); });
    plot.installEventFilter(&input_);
    input_.onKey = [this](int key) { return zoomKey(key); };
    input_.onMouse = [this](QEvent* event) { return mouseEvent(event); };
}

// A left press on a cursor's line takes hold of it (the plot does not pan then); moving
// the mouse moves it from sample to sample, and the release leaves it there.
bool ChartBinder::mouseEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at = mouse->position();
    if (type == QEvent::MouseButtonPress) {
        draggedCursor_.reset();
        if (mouse->button() == Qt::LeftButton) {
            draggedCursor_ = cursors_->lineNear(at);
        }
        return draggedCursor_.has_value();
    }
    if (!draggedCursor_) {
        return false;
    }
    const int cursor = *draggedCursor_;
    if (type == QEvent::MouseButtonRelease) {
        draggedCursor_.reset();
    }
    const int sample = cursors_->sampleAt(at.x());
    if (sample != model_.Cursors.Samples[static_cast<std::size_t>(cursor)] &&
        model_.Cursors.OnMoved) {
        const auto onMoved = model_.Cursors.OnMoved;
        dispatcher_.dispatch([onMoved, cursor, sample] { onMoved(cursor, sample); });
    }
    return true;
}

// "+" and "-" zoom the time axis about its centre by a factor of two.
bool ChartBinder::zoomKey(int key) {
    QCPAxis* time = widget_->xAxis;
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        time->scaleRange(0.5);
    } else if (key == Qt::Key_Minus) {
        time->scaleRange(2.0);
    } else {
        return false;
    }
    widget_->replot(QCustomPlot::rpQueuedReplot);
    return true;
}

// The axes the mouse drags and zooms follow the value axes' automatic flags; they are set
// again only when a flag changed, since asking the plot for its axis rect walks its layout.
void ChartBinder::zoomAxes() {
    const std::pair<bool, bool> automatic{model_.LeftAxis.Automatic, model_.RightAxis.Automatic};
    if (zoomAxesShown_ == automatic) {
        return;
    }
    zoomAxesShown_ = automatic;
    QList<QCPAxis*> axes{widget_->xAxis};
    if (!model_.LeftAxis.Automatic) {
        axes.push_back(widget_->yAxis);
    }
    if (!model_.RightAxis.Automatic) {
        axes.push_back(widget_->yAxis2);
    }
    QCPAxisRect* rect = widget_->axisRect();
    rect->setRangeDragAxes(axes);
    rect->setRangeZoomAxes(axes);
}

void ChartBinder::resetView() {
    widget_->xAxis->setRange(0, kLastSample);
    axisShown_ = {}; // the value axes take the model's limits or the trace again
    refreshAxis(model_.LeftAxis, widget_->yAxis, 0, true);
    refreshAxis(model_.RightAxis, widget_->yAxis2, 1, true);
    widget_->replot(QCustomPlot::rpQueuedReplot);
}

// The model's entries; one that acts at a place gets the sample under the mouse.
void ChartBinder::showMenu(const QPoint& at) {
    const int sample = cursors_->sampleAt(at.x());
    QMenu menu(widget_);
    for (std::size_t i = 0; i < model_.Menu.size(); ++i) {
        const form::ChartMenuEntry& entry = model_.Menu[i];
        QAction* action = menu.addAction(qs(entry.Caption));
        if (entry.Checked) {
            action->setCheckable(true);
            action->setChecked(*entry.Checked);
        }
        QObject::connect(action, &QAction::triggered, &menu, [this, i, sample] {
            if (i >= model_.Menu.size()) {
                return;
            }
            const form::ChartMenuEntry& chosen = model_.Menu[i];
            if (chosen.OnClickAtSample) {
                const auto onClick = chosen.OnClickAtSample;
                dispatcher_.dispatch([onClick, sample] { onClick(sample); });
            } else if (chosen.OnClick) {
                const auto onClick = chosen.OnClick;
                dispatcher_.dispatch(onClick);
            }
        });
    }
    menu.exec(widget_->mapToGlobal(at));
}

// The panel of figures: top left inside the plot, on a light box so the traces and the
// cursors behind it stay readable.
QCPItemText* ChartBinder::makeNotesPanel(QCustomPlot& plot) {
    plot.addLayer(QStringLiteral("panel"), plot.layer(QStringLiteral("main")),
                  QCustomPlot::limAbove);
    auto* notes = new QCPItemText(&plot);
    notes->setLayer(QStringLiteral("panel"));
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
    replot = refreshTimeAxis() || replot;
    replot = refreshCursors() || replot;
    if (notesShown_ != model_.Notes) {
        notes_->setText(qs(model_.Notes));
        notes_->setVisible(!model_.Notes.empty());
        notesShown_ = model_.Notes;
        replot = true;
    }
    const bool reload = revisionShown_ != model_.Revision;
    revisionShown_ = model_.Revision;
    bool dataChanged = false;
    for (std::size_t i = 0; i < 2; ++i) {
        const form::ChartSeries& series = i == 0 ? model_.Series1 : model_.Series2;
        dataChanged = refreshSeries(series.Points, {series.Color, series.OnRightAxis}, graphs_[i],
                                    colorShown_[i], 1, reload) ||
                      dataChanged;
    }
    // A reference takes its channel's colour, faded, and its channel's axis.
    for (std::size_t i = 0; i < 2; ++i) {
        const form::ChartSeries& series = i == 0 ? model_.Series1 : model_.Series2;
        const form::ChartSeries& reference =
            i == 0 ? model_.ReferenceSeries1 : model_.ReferenceSeries2;
        dataChanged =
            refreshSeries(reference.Points, {colorShown_[i], series.OnRightAxis}, references_[i],
                          referenceColorShown_[i], kReferenceAlpha, reload) ||
            dataChanged;
    }
    if (viewResetsShown_ != model_.ViewResets) {
        viewResetsShown_ = model_.ViewResets;
        resetView();
    }
    zoomAxes();
    replot = refreshAxis(model_.LeftAxis, widget_->yAxis, 0, dataChanged) || replot;
    replot = refreshAxis(model_.RightAxis, widget_->yAxis2, 1, dataChanged) || replot;
    if (replot || dataChanged) {
        widget_->replot(QCustomPlot::rpQueuedReplot);
    }
}

// Sample numbers under the title the capture gave, or milliseconds under their own title.
bool ChartBinder::refreshTimeAxis() {
    const double ms = model_.MillisecondsPerSample;
    const bool inMs = std::isfinite(ms) && ms > 0;
    const std::string& title = inMs ? model_.MillisecondAxisTitle : model_.BottomAxisTitle;
    bool changed = false;
    if (bottomShown_ != title) {
        widget_->xAxis->setLabel(qs(title));
        bottomShown_ = title;
        changed = true;
    }
    const double wanted = inMs ? ms : 0;
    if (msPerSampleShown_ != wanted) {
        if (inMs) {
            millisecondTicker_->setMillisecondsPerSample(ms);
            widget_->xAxis->setTicker(millisecondTicker_);
        } else {
            widget_->xAxis->setTicker(sampleTicker_);
        }
        msPerSampleShown_ = wanted;
        changed = true;
    }
    return changed;
}

bool ChartBinder::refreshCursors() {
    bool changed = cursors_->show(model_.Cursors.Visible, model_.Cursors.Samples);
    if (readoutShown_ != model_.CursorReadout) {
        readout_->setText(qs(model_.CursorReadout));
        QCPLayoutGrid* layout = widget_->plotLayout();
        const bool wanted = !model_.CursorReadout.empty();
        if (wanted && readout_->layout() == nullptr) {
            layout->insertRow(1);
            layout->addElement(1, 0, readout_);
        } else if (!wanted && readout_->layout() != nullptr) {
            layout->take(readout_);
            layout->simplify();
        }
        readout_->setVisible(wanted);
        readoutShown_ = model_.CursorReadout;
        changed = true;
    }
    return changed;
}

// Loads the points when the model's revision moved (or the view has none yet) and keeps
// the pen (with its alpha) and the value axis as the series says. Returns whether the
// points changed.
bool ChartBinder::refreshSeries(const std::vector<form::ChartPoint>& points, SeriesLook look,
                                QCPGraph* g, form::TColor& colorShown, int alpha, bool reload) {
    QCPAxis* valueAxis = look.onRightAxis ? widget_->yAxis2 : widget_->yAxis;
    if (g->valueAxis() != valueAxis) {
        g->setValueAxis(valueAxis);
    }
    form::TColor color = look.color;
    if (color == form::clDefault && !points.empty()) {
        color = points.front().Color;
    }
    if (colorShown != color || g->pen().color().alpha() != alphaOf(alpha)) {
        QColor pen = toQColor(color);
        if (!pen.isValid()) {
            pen = QColor(Qt::blue);
        }
        pen.setAlpha(alphaOf(alpha));
        g->setPen(QPen(pen, 1));
        colorShown = color;
    }
    const bool sizeDiffers = g->data()->size() != static_cast<int>(points.size());
    if (!reload && !sizeDiffers) {
        return false;
    }
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(static_cast<int>(points.size()));
    values.reserve(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        keys.push_back(static_cast<double>(i));
        values.push_back(points[i].Y);
    }
    g->setData(keys, values, true);
    return true;
}

// Automatic axes follow the data, or show the chart's shared scale while it has one; fixed
// axes keep the model's limits.
bool ChartBinder::refreshAxis(const form::ChartAxis& model, QCPAxis* axis, std::size_t slot,
                              bool dataChanged) {
    const AxisShown wanted{model.Automatic, model.minimum(), model.maximum(), model_.SharedScale};
    const bool followsData = wanted.automatic && !wanted.shared;
    if (axisShown_[slot] == wanted && !(followsData && dataChanged)) {
        return false;
    }
    if (wanted.automatic && wanted.shared) {
        axis->setRange(wanted.shared->Minimum, wanted.shared->Maximum);
    } else if (wanted.automatic) {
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
