/*
 * Binds a form::Grid to a read-only QTableWidget. refreshOwn updates the selection mode, columns,
 * rows and selection in that order. Each step compares the model with its own last-shown copy and
 * skips when nothing changed, except on the first refresh. The user's selection is recorded as
 * shown and then dispatched to model_.select. A picture column stores each row's two traces in
 * item data roles, and PictureDelegate draws them.
 */
#include "gui/grid_binder.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/look.h"

namespace pellam::gui {
namespace {

// Where a picture cell keeps its traces: the front one, then the one behind it.
constexpr int kFrontRole = Qt::UserRole;
constexpr int kBehindRole = Qt::UserRole + 1;

// An empty vector still gives a valid empty list, so its cell takes the picture path and shows
// only its background.
QVariant toVariant(const std::vector<double>& values) {
    QList<QVariant> list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (double v : values) {
        list.push_back(v);
    }
    return list;
}

// Draws the two traces of a picture cell over its width, one scale for both, a little room
// above and below.
class PictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Front data is missing in text columns, and in a picture-column row that has no Pictures
        // entry.
        if (!index.data(kFrontRole).isValid()) {
            QStyledItemDelegate::paint(painter, option, index); // a text cell
            return;
        }
        // The cell's background and selection, without its text: the text names the picture
        // for screen readers.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view != nullptr ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);
        // The traces use the cell inset by 3 pixels on each side.
        const QRectF area = QRectF(option.rect).adjusted(3, 3, -3, -3);
        const QList<QVariant> front = index.data(kFrontRole).toList();
        const QList<QVariant> behind = index.data(kBehindRole).toList();
        double low = 0;
        double high = 0;
        bool any = false;
        // The bounds span both traces, so front and behind share one vertical scale.
        for (const QList<QVariant>* trace : {&front, &behind}) {
            for (const QVariant& v : *trace) {
                const double y = v.toDouble();
                low = any ? std::min(low, y) : y;
                high = any ? std::max(high, y) : y;
                any = true;
            }
        }
        if (!any) {
            return;
        }
        // A flat trace divides by 1 instead of 0. For example, all values 5 give low = high = 5,
        // and every point sits on the bottom edge.
        const double span = high > low ? high - low : 1;
        const auto pathOf = [&](const QList<QVariant>& trace) {
            QPainterPath path;
            // Points are spread evenly across the width. For example, width 100 with 5 values
            // gives a step of 25 and x offsets 0, 25, 50, 75 and 100. A single value gets step 0
            // and only a moveTo, which draws nothing.
            const double step =
                trace.size() > 1 ? area.width() / static_cast<double>(trace.size() - 1) : 0;
            for (qsizetype i = 0; i < trace.size(); ++i) {
                const QPointF p(area.left() + step * static_cast<double>(i),
                                area.bottom() - (trace[i].toDouble() - low) / span * area.height());
                if (i == 0) {
                    path.moveTo(p);
                } else {
                    path.lineTo(p);
                }
            }
            return path;
        };
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The clip keeps antialiased strokes inside the cell.
        painter->setClipRect(option.rect);
        painter->setPen(QPen(QColor(120, 170, 230), 1));
        // The behind trace is drawn first, so the front trace lies on top of it.
        painter->drawPath(pathOf(behind));
        painter->setPen(QPen(QColor(0, 60, 160), 1));
        painter->drawPath(pathOf(front));
        painter->restore();
    }
};

} // namespace

GridBinder::GridBinder(form::Grid& model, Dispatcher& d, QObject* guard)
    : WidgetBinder(model, new QTableWidget, d, QPalette::Base) {
    widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget_->setSelectionBehavior(QAbstractItemView::SelectRows);
    widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    widget_->verticalHeader()->setVisible(false);
    widget_->verticalHeader()->setDefaultSectionSize(widget_->fontMetrics().height() + 8);
    widget_->horizontalHeader()->setStretchLastSection(true);
    widget_->horizontalHeader()->setHighlightSections(false);
    widget_->setWordWrap(false);
    widget_->setTabKeyNavigation(false); // Tab leaves the table for the next control
    widget_->setItemDelegate(new PictureDelegate(widget_));
    // The guard is the connection's context, so the slot stops firing once the guard is destroyed.
    // Setting selectionShown_ first keeps refreshSelection from reapplying the user's own choice.
    QObject::connect(widget_, &QTableWidget::itemSelectionChanged, guard, [this] {
        std::vector<int> rows = selectedRows();
        selectionShown_ = rows;
        dispatcher_.dispatch([this, rows] { model_.select(rows); });
    });
}

std::vector<int> GridBinder::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : widget_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // Sorting makes the same set of rows give the same vector, whatever order they were clicked
    // in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void GridBinder::refreshOwn() {
    // Signals are blocked, so changes made from the model do not fire itemSelectionChanged back
    // into it.
    const QSignalBlocker quiet(widget_);
    // firstRefresh_ forces every step once, even when the defaults of the shown copies already
    // match the model.
    if (firstRefresh_ || multiSelectShown_ != model_.MultiSelect) {
        widget_->setSelectionMode(model_.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
        multiSelectShown_ = model_.MultiSelect;
    }
    // Columns come before rows because rows use the column count. Rows come before the selection
    // because refreshRows clears it.
    refreshColumns();
    refreshRows();
    refreshSelection();
    firstRefresh_ = false;
}

void GridBinder::refreshColumns() {
    if (!firstRefresh_ && columnsShown_ == model_.Columns) {
        return;
    }
    widget_->setColumnCount(static_cast<int>(model_.Columns.size()));
    QStringList captions;
    for (std::size_t c = 0; c < model_.Columns.size(); ++c) {
        captions << qs(model_.Columns[c].Caption);
        widget_->setColumnWidth(static_cast<int>(c), model_.Columns[c].Width);
    }
    widget_->setHorizontalHeaderLabels(captions);
    columnsShown_ = model_.Columns;
}

void GridBinder::refreshRows() {
    if (!firstRefresh_ && rowsShown_ == model_.Rows && picturesShown_ == model_.Pictures &&
        pictureColumnShown_ == model_.PictureColumn) {
        return;
    }
    const int columns = static_cast<int>(model_.Columns.size());
    widget_->setRowCount(static_cast<int>(model_.Rows.size()));
    for (std::size_t r = 0; r < model_.Rows.size(); ++r) {
        const std::vector<std::string>& cells = model_.Rows[r];
        for (int c = 0; c < columns; ++c) {
            // Rows shorter than the column count are padded with empty text, and cells beyond it
            // are ignored.
            const std::string text = static_cast<std::size_t>(c) < cells.size()
                                         ? cells[static_cast<std::size_t>(c)]
                                         : std::string();
            auto* item = new QTableWidgetItem(qs(text));
            // A PictureColumn outside the column range, such as -1, matches no cell.
            if (c == model_.PictureColumn) {
                // The text names the picture for screen readers; the cell shows the picture.
                item->setData(Qt::AccessibleTextRole, qs(text));
                if (r < model_.Pictures.size()) {
                    item->setData(kFrontRole, toVariant(model_.Pictures[r].Front));
                    item->setData(kBehindRole, toVariant(model_.Pictures[r].Behind));
                }
            }
            // setItem replaces and deletes any item already in the cell.
            widget_->setItem(static_cast<int>(r), c, item);
        }
    }
    rowsShown_ = model_.Rows;
    picturesShown_ = model_.Pictures;
    pictureColumnShown_ = model_.PictureColumn;
    // New items start unselected, so the model's selection is reapplied afterwards.
    selectionShown_.clear(); // new items are not selected
    widget_->clearSelection();
}

void GridBinder::refreshSelection() {
    if (selectionShown_ == model_.Selected) {
        return;
    }
    QItemSelection selection;
    const int last = widget_->columnCount() - 1;
    for (int row : model_.Selected) {
        // Rows out of range are skipped, and nothing is selected while there are no columns.
        if (row >= 0 && row < widget_->rowCount() && last >= 0) {
            selection.select(widget_->model()->index(row, 0), widget_->model()->index(row, last));
        }
    }
    // ClearAndSelect replaces the whole selection with the model's rows.
    widget_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!model_.Selected.empty()) {
        widget_->scrollTo(widget_->model()->index(model_.Selected.back(), 0));
    }
    // The model's list is recorded even when some rows were skipped, so they are not retried until
    // the model changes.
    selectionShown_ = model_.Selected;
}

} // namespace pellam::gui
