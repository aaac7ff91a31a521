#include "app/compare_window.h"

#include <QBrush>
#include <QColor>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "form/texts.h"

namespace pellam::app {
namespace {

namespace texts = form::texts;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// "—" where the side has no value for the key.
QString valueText(const std::optional<std::string>& value) {
    return value ? qs(*value) : QStringLiteral("—");
}

QTableWidget* comparisonTable(const std::vector<files::ComparisonRow>& rows, bool english) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 5);
    table->setHorizontalHeaderLabels(
        {texts::CompareParameter.in(english), texts::CompareUnit.in(english),
         texts::CompareShown.in(english), texts::CompareDrive.in(english),
         texts::CompareFile.in(english)});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    const QBrush highlight(QColor(0xFF, 0xE7, 0x9A));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const files::ComparisonRow& row = rows[static_cast<std::size_t>(r)];
        const QString cells[] = {qs(row.caption) + " (" + qs(row.key) + ")", qs(row.unit),
                                 qs(row.shown), valueText(row.drive), valueText(row.file)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (row.differs) {
                item->setBackground(highlight);
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    // The first difference in view when the window opens.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (rows[static_cast<std::size_t>(r)].differs) {
            table->scrollToItem(table->item(r, 0), QAbstractItemView::PositionAtCenter);
            break;
        }
    }
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

QWidget* showCompareWindow(QWidget* parent, const std::vector<files::ComparisonRow>& rows,
                           const std::string& fileName, bool english) {
    auto* window = new QDialog(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->setObjectName("CompareWindow");
    window->setWindowTitle(QString(texts::CompareTitle.in(english)) + " — " +
                           QFileInfo(qs(fileName)).fileName());
    int differing = 0;
    for (const files::ComparisonRow& row : rows) {
        differing += row.differs ? 1 : 0;
    }
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QString(texts::CompareDiffering.in(english)) +
                                 QString::number(differing) + "   " + qs(fileName)));
    layout->addWidget(comparisonTable(rows, english));
    window->resize(640, 720);
    window->show();
    return window;
}

} // namespace pellam::app
