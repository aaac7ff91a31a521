/*
 * Shows the window model's record in the log window. A half-second timer and the filter box both
 * call refresh. Each refresh rewrites the headings, the alarm history and the link statistics. It
 * rebuilds the event list only when the recorded count, the filter index or the language has
 * changed since the last rebuild. fillFilter rebuilds the kind list when the language changes, and
 * showEvents renders the filtered events and scrolls to the newest. The shown fields record what
 * the event list was last built from; shownCount_ starts at its maximum value, so the first
 * refresh always runs, even while the window is hidden.
 */
#include "app/log_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "form/texts.h"
#include "record/event_line.h"
#include "ui/frm_main.h"

namespace pellam::app {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string alarmHistoryText(const record::AlarmHistory& history, bool english,
                             record::Clock::time_point now) {
    std::string text;
    // Walks the entries in reverse of the history's order; an alarm not yet cleared shows the
    // still-on text and its duration up to now.
    for (auto it = history.entries().rbegin(); it != history.entries().rend(); ++it) {
        text += it->name + "  " + record::localTimestamp(it->raised) + "  →  " +
                (it->cleared ? record::localTimestamp(*it->cleared)
                             : std::string(form::texts::AlarmStillOn.in(english))) +
                "  (" + record::durationText(record::alarmDuration(*it, now)) + ")\n";
    }
    // A dash instead of a blank label when there are no entries.
    return text.empty() ? "-" : text;
}

} // namespace

LogWindow::LogWindow(ui::TFrmMain& form, QWidget* parent, std::function<void()> exportReport)
    : QWidget(parent, Qt::Window), form_(form), filter_(new QComboBox(this)),
      exportReport_(new QPushButton(this)), events_(new QPlainTextEdit(this)),
      eventsHeading_(new QLabel(this)), alarmsHeading_(new QLabel(this)), alarms_(new QLabel(this)),
      linkHeading_(new QLabel(this)), link_(new QLabel(this)), timer_(new QTimer(this)) {
    setObjectName("LogWindow");
    events_->setObjectName("LogEvents");
    filter_->setObjectName("LogFilter");
    exportReport_->setObjectName("LogExportReport");
    events_->setReadOnly(true);
    events_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Only the last 5000 lines are kept in the view; older ones drop off the top.
    events_->setMaximumBlockCount(5000);
    alarms_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    link_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    alarms_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* top = new QHBoxLayout;
    top->addWidget(eventsHeading_);
    top->addStretch();
    top->addWidget(filter_);
    top->addWidget(exportReport_);
    auto* side = new QVBoxLayout;
    side->addWidget(alarmsHeading_);
    side->addWidget(alarms_, 1);
    side->addWidget(linkHeading_);
    side->addWidget(link_);
    auto* body = new QHBoxLayout;
    body->addWidget(events_, 3);
    body->addLayout(side, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(980, 520);

    connect(filter_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(exportReport_, &QPushButton::clicked, this, [run = std::move(exportReport)] {
        if (run) {
            run();
        }
    });
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
    // Ticks twice a second for the window's whole life; refresh itself returns early while the
    // window is hidden.
    timer_->start(500);
}

void LogWindow::present() {
    refresh();
    show();
    raise();
    activateWindow();
}

void LogWindow::fillFilter() {
    // An empty box reports -1, so the first fill falls back to index 0, the all-kinds entry.
    const int index = std::max(filter_->currentIndex(), 0);
    // Blocks currentIndexChanged while the list is rebuilt, so clearing and refilling does not
    // call refresh from inside refresh.
    const QSignalBlocker quiet(filter_);
    filter_->clear();
    filter_->addItem(form::texts::LogAllKinds.in(form_.EnglishUi));
    for (const record::EventKind kind : record::allEventKinds()) {
        filter_->addItem(qs(std::string(record::kindName(kind, form_.EnglishUi))));
    }
    filter_->setCurrentIndex(index);
}

void LogWindow::showEvents() {
    const int index = filter_->currentIndex();
    QString text;
    for (const record::Event& event : form_.Record.Log.events()) {
        // Index 0 means all kinds; index k selects allEventKinds()[k - 1], so index 2 keeps only
        // the second kind.
        if (index > 0 &&
            event.kind != record::allEventKinds()[static_cast<std::size_t>(index - 1)]) {
            continue;
        }
        text += qs(record::displayLine(event, form_.EnglishUi));
        text += '\n';
    }
    events_->setPlainText(text);
    // Scrolled to the end so the newest events stay in view after each rebuild.
    events_->verticalScrollBar()->setValue(events_->verticalScrollBar()->maximum());
}

void LogWindow::refresh() {
    // A hidden window skips the work, except before the first rebuild, while shownCount_ still
    // holds its start value.
    if (!isVisible() && shownCount_ != static_cast<std::size_t>(-1)) {
        return;
    }
    const bool english = form_.EnglishUi;
    // Refilled when empty or when the language differs from the one the event list was last built
    // in.
    if (filter_->count() == 0 || english != shownEnglish_) {
        fillFilter();
    }
    setWindowTitle(form::texts::LogWindowTitle.in(english));
    eventsHeading_->setText(form::texts::LogEventsHeading.in(english));
    exportReport_->setText(form::texts::ExportReportCaption.in(english));
    alarmsHeading_->setText(form::texts::AlarmHistoryHeading.in(english));
    linkHeading_->setText(form::texts::LinkStatisticsHeading.in(english));
    alarms_->setText(qs(alarmHistoryText(form_.Record.Alarms, english, form_.Record.Log.now())));
    link_->setText(qs(record::linkStatisticsText(form_.Record.Link, english)));
    const std::size_t count = form_.Record.Log.recordedCount();
    // The event text is rebuilt only when one of these three differs from the last rebuild; the
    // panels above are rewritten on every call.
    if (count != shownCount_ || filter_->currentIndex() != shownFilter_ ||
        english != shownEnglish_) {
        showEvents();
        shownCount_ = count;
        shownFilter_ = filter_->currentIndex();
        shownEnglish_ = english;
    }
}

} // namespace pellam::app
