/*
 * Builds and opens the compare window from comparison rows. showCompareWindow counts the differing
 * rows for a heading. comparisonTable fills a read-only six-column table: five text cells per row
 * and a button cell. differencesOnlySwitch hides or shows the rows that do not differ. The
 * switch's handler holds its own copy of the rows, and each button handler holds its key, value
 * and row index, so the window does not depend on the caller's vector after the call returns. Rows
 * are hidden but never removed or reordered, so the captured row indexes keep pointing at the same
 * rows.
 */
#include "app/compare_window.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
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
    // An absent value, as when one side lacks the key, shows as a dash, which keeps it apart from
    // an empty string.
    return value ? qs(*value) : QStringLiteral("—");
}

// Column indexes in header order: 2 is the shown value that a take rewrites, and 5 is the
// unlabelled column that holds the button.
constexpr int kShownColumn = 2;
constexpr int kTakeColumn = 5;

// "采用文件值" in a row whose file value is not the one shown: the value goes to the main
// window's control, and the row shows it as the window's.
void addTakeButton(QTableWidget* table, int r, const files::ComparisonRow& row, bool english,
                   const TakeFileValue& takeFileValue) {
    // No button is added when nothing receives the value, the file has no value, or the file value
    // equals the shown one; e.g. shown "100" and file "100" gives none.
    if (!takeFileValue || !row.file || *row.file == row.shown) {
        return;
    }
    auto* button = new QPushButton(texts::CompareTakeFileValue.in(english));
    button->setObjectName(QStringLiteral("TakeFileValue_") + qs(row.key));
    QObject::connect(button, &QPushButton::clicked, table,
                     [table, r, button, key = row.key, value = *row.file, takeFileValue] {
                         takeFileValue(key, value);
                         table->item(r, kShownColumn)->setText(qs(value));
                         // Disabled after one take, so the same value is not handed over twice;
                         // the row's highlight is left as it was.
                         button->setEnabled(false);
                     });
    table->setCellWidget(r, kTakeColumn, button);
}

QTableWidget* comparisonTable(const std::vector<files::ComparisonRow>& rows, bool english,
                              const TakeFileValue& takeFileValue) {
    // Five text columns plus the button column, whose header is left empty.
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 6);
    table->setObjectName(QStringLiteral("CompareTable"));
    table->setHorizontalHeaderLabels(
        {texts::CompareParameter.in(english), texts::CompareUnit.in(english),
         texts::CompareShown.in(english), texts::CompareDrive.in(english),
         texts::CompareFile.in(english), QString()});
    // Read-only: values change only through the take buttons.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    const QBrush highlight(QColor(0xFF, 0xE7, 0x9A));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const files::ComparisonRow& row = rows[static_cast<std::size_t>(r)];
        const QString cells[] = {qs(row.caption) + " (" + qs(row.key) + ")", qs(row.unit),
                                 qs(row.shown), valueText(row.drive), valueText(row.file)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Differing rows get the highlight background and bold text in all five text cells.
            if (row.differs) {
                item->setBackground(highlight);
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table->setItem(r, c, item);
        }
        addTakeButton(table, r, row, english, takeFileValue);
    }
    table->resizeColumnsToContents();
    // The first difference in view when the window opens.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (rows[static_cast<std::size_t>(r)].differs) {
            // Only the first differing row is scrolled to; with none, the table stays at its top.
            table->scrollToItem(table->item(r, 0), QAbstractItemView::PositionAtCenter);
            break;
        }
    }
    // Set after the columns are sized to their contents, so the last column, the button column,
    // takes the remaining width.
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// "只显示差异": the rows that do not differ are hidden while it is checked.
QCheckBox* differencesOnlySwitch(QTableWidget* table, const std::vector<files::ComparisonRow>& rows,
                                 bool english) {
    auto* box = new QCheckBox(texts::CompareDifferencesOnly.in(english));
    box->setObjectName(QStringLiteral("DifferencesOnly"));
    // Rows are copied into the handler because the caller's vector may be gone when the box is
    // toggled; unchecking shows every row again.
    QObject::connect(box, &QCheckBox::toggled, table, [table, rows](bool only) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            table->setRowHidden(r, only && !rows[static_cast<std::size_t>(r)].differs);
        }
    });
    return box;
}

} // namespace

QWidget* showCompareWindow(QWidget* parent, const std::vector<files::ComparisonRow>& rows,
                           const std::string& fileName, bool english, TakeFileValue takeFileValue) {
    // Not modal and deleted on close, so each call makes an independent window and the main window
    // stays usable.
    auto* window = new QDialog(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    window->setObjectName("CompareWindow");
    window->setWindowTitle(QString(texts::CompareTitle.in(english)) + " — " +
                           QFileInfo(qs(fileName)).fileName());
    // E.g. three rows of which two differ give a heading with 2 followed by the full file name,
    // while the title carries only the base name.
    int differing = 0;
    for (const files::ComparisonRow& row : rows) {
        differing += row.differs ? 1 : 0;
    }
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QString(texts::CompareDiffering.in(english)) +
                                 QString::number(differing) + "   " + qs(fileName)));
    QTableWidget* table = comparisonTable(rows, english, takeFileValue);
    // The table is built first because the switch needs it, but the switch sits above the table in
    // the layout.
    layout->addWidget(differencesOnlySwitch(table, rows, english));
    layout->addWidget(table);
    window->resize(640, 720);
    window->show();
    return window;
}

} // namespace pellam::app
