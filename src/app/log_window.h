#pragma once
// The log window: the commissioning record's events, following new ones live and filtered
// by kind, beside the alarm history and the link statistics. It reads the window model's
// record on the user-interface thread, twice a second while it is shown. Its "导出报告"
// button asks the shell to run the window's report command.

#include <QWidget>
#include <cstddef>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class QTimer;

namespace pellam::ui {
class TFrmMain;
}

namespace pellam::app {

class LogWindow : public QWidget {
public:
    LogWindow(ui::TFrmMain& form, QWidget* parent, std::function<void()> exportReport);

    // Shows the window, in front, with everything current.
    void present();
    // Reads the record again; the event list only when something new came or the filter or
    // language changed.
    void refresh();

private:
    void fillFilter();
    void showEvents();

    ui::TFrmMain& form_;
    QComboBox* filter_;
    QPushButton* exportReport_;
    QPlainTextEdit* events_;
    QLabel* eventsHeading_;
    QLabel* alarmsHeading_;
    QLabel* alarms_;
    QLabel* linkHeading_;
    QLabel* link_;
    QTimer* timer_;
    std::size_t shownCount_ = static_cast<std::size_t>(-1);
    int shownFilter_ = -1;
    bool shownEnglish_ = false;
};

} // namespace pellam::app
