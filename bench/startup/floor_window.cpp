// The floor of the start-up benchmark: the least a Qt 6 Widgets program does to show a window
// of the main window's size with one Chinese label. Built in the same tree with the same
// flags as pellam-servo; with PELLAM_QUIT_AFTER_FIRST_PAINT set it ends after its first paint,
// as the program does.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/first_paint.h"

namespace {

// The main window's size at start.
constexpr int kWindowWidth = 1025;
constexpr int kWindowHeight = 751;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pellam Servo"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("伺服驱动调试"), &window), 0, Qt::AlignCenter);
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    if (pellam::app::quitAfterFirstPaintRequested()) {
        new pellam::app::FirstPaintWatch(window, &QCoreApplication::quit);
    }
    return QApplication::exec();
}
