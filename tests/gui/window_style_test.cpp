// The window's style draws the group box and tab page frames in bands; what it draws must be
// what Fusion draws, pixel for pixel.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "gui/qt_app.h"
#include "gui/window_style.h"

namespace pellam::gui {
namespace {

// Gives the widget and every child the same style, polishes them, and renders into a transparent
// image of one fixed format, so two results can be compared with ==.
QImage drawnWith(QStyle& style, QWidget& widget) {
    widget.setStyle(&style);
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        child->setStyle(&style);
    }
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

struct FrameCase {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
};

std::unique_ptr<QWidget> groupBox(const QString& title, bool checkable, QSize size) {
    auto box = std::make_unique<QGroupBox>(title);
    box->setCheckable(checkable);
    box->resize(size);
    return box;
}

std::unique_ptr<QWidget> tabPages(QSize size) {
    auto tabs = std::make_unique<QTabWidget>();
    tabs->addTab(new QLabel(QStringLiteral("参数")), QStringLiteral("参数设置"));
    tabs->addTab(new QWidget, QStringLiteral("示波器"));
    tabs->resize(size);
    return tabs;
}

TEST(WindowStyleTest, DrawsTheFramesFusionDraws) {
    testing::qtApp();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // Two separate Fusion instances are used: one draws alone, the other is wrapped by
    // WindowStyle.
    WindowStyle banded(QStyleFactory::create(QStringLiteral("Fusion")));
    const FrameCase cases[] = {
        {"titled group box, one band",
         [] {
             return groupBox("位置环配置", false, {200, 60});
         }},
        {"titled group box, many bands",
         [] {
             return groupBox("速度环配置", false, {333, 517});
         }},
        {"untitled group box",
         [] {
             return groupBox({}, false, {180, 300});
         }},
        {"checkable group box",
         [] {
             return groupBox("电流环", true, {240, 129});
         }},
        {"low group box",
         [] {
             return groupBox("y", false, {60, 30});
         }},
        {"wide group box over several bands",
         [] {
             return groupBox("z", false, {700, 140});
         }},
        {"exactly one band",
         [] {
             // A box exactly kBandRows high checks the edge case where the frame fills one band
             // with nothing left over.
             return groupBox("x", false, {90, WindowStyle::kBandRows});
         }},
        {"tab pages",
         [] {
             return tabPages({697, 488});
         }},
        {"short tab pages",
         [] {
             return tabPages({300, 50});
         }},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds two fresh widgets, so neither carries polish or state from the other
        // style.
        const auto plain = c.make();
        const auto inBands = c.make();
        const QImage expected = drawnWith(*fusion, *plain);
        const QImage actual = drawnWith(banded, *inBands);
        // Sizes are asserted first, since images of different sizes can never be equal.
        ASSERT_EQ(actual.size(), expected.size());
        // QImage equality compares size, format and every pixel.
        EXPECT_TRUE(actual == expected);
    }
}

} // namespace
} // namespace pellam::gui
