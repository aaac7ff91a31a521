// The window's style draws the group box and tab page frames in bands, the group box frame
// in pieces from its own copy of Fusion's picture, and makes the overflow button's icon late;
// what it draws must be what Fusion draws, pixel for pixel, or within one level where it
// blends a picture of what Fusion stretches.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <qdrawutil.h>

#include "gui/group_box_frame.h"
#include "gui/lazy_icon.h"
#include "gui/qt_app.h"
#include "gui/window_style.h"

namespace pellam::gui {
namespace {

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

// Whether two pictures of one size differ by at most one level in any channel of any pixel.
bool withinOneLevel(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return false;
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(e)) > 1 || std::abs(qGreen(a) - qGreen(e)) > 1 ||
                std::abs(qBlue(a) - qBlue(e)) > 1 || std::abs(qAlpha(a) - qAlpha(e)) > 1) {
                return false;
            }
        }
    }
    return true;
}

struct FrameCase {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    bool exact = false; // else within one level (a group box frame's faint edge lines)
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
        {"group box too low for its frame's pieces",
         [] {
             return groupBox("y", false, {60, 30});
         }},
        {"wide group box over several bands",
         [] {
             return groupBox("z", false, {700, 140});
         }},
        {"exactly one band",
         [] {
             return groupBox("x", false, {90, WindowStyle::kBandRows});
         }},
        {"tab pages",
         [] {
             return tabPages({697, 488});
         },
         true},
        {"short tab pages",
         [] {
             return tabPages({300, 50});
         },
         true},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plain = c.make();
        const auto inBands = c.make();
        const QImage expected = drawnWith(*fusion, *plain);
        const QImage actual = drawnWith(banded, *inBands);
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_TRUE(c.exact ? actual == expected : withinOneLevel(actual, expected));
    }
}

// A frame picture of 20 x 20 pixels with 6-pixel margins, made as Fusion's is: corners of
// many colours, each edge line one colour along the edge, the inside one faint colour.
QImage framePicture() {
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool across = x < 6 || x >= 14;
            const bool down = y < 6 || y >= 14;
            QColor colour(0, 0, 0, 3);
            if (across && down) {
                colour = QColor(40 + x * 5, 90, 30 + y * 7, 100 + x + y);
            } else if (down) {
                colour = QColor(10 * y, 60, 120, 50 + 9 * y);
            } else if (across) {
                colour = QColor(200, 8 * x, 40, 60 + 7 * x);
            }
            picture.setPixelColor(x, y, colour);
        }
    }
    return picture;
}

QImage withPixel(QImage picture, QPoint at, QColor colour) {
    picture.setPixelColor(at, colour);
    return picture;
}

// Drawn in pieces or stretched whole by Qt, the frame has the same pixels (within the one
// level Qt's scaled blend rounds apart), whether or not the picture allows pieces, in whole or
// in a band that cuts through it; a second box, longer or shorter, reuses or remakes the
// edges' strips.
TEST(WindowStyleTest, AGroupBoxFrameIsItsPictureStretched) {
    testing::qtApp();
    const struct {
        const char* what;
        QImage picture;
    } pictures[] = {
        {"made as Fusion's", framePicture()},
        {"inside not one colour", withPixel(framePicture(), {9, 9}, QColor(0, 0, 0, 90))},
        {"an edge not one colour along it", withPixel(framePicture(), {8, 2}, Qt::white)},
    };
    const QRect frames[] = {{3, 5, 200, 150}, {0, 0, 13, 13}, {2, 1, 600, 20}, {0, 0, 12, 40}};
    const QRect clips[] = {{}, {0, 3, 700, 64}, {0, 100, 700, 64}};
    for (const auto& picture : pictures) {
        const GroupBoxFrame frame(picture.picture, 6);
        const QPixmap whole = QPixmap::fromImage(picture.picture);
        for (const QRect& rect : frames) {
            for (const QRect& clip : clips) {
                SCOPED_TRACE(::testing::Message()
                             << picture.what << ", frame " << rect.width() << "x" << rect.height()
                             << ", clip at " << clip.y());
                QImage expected(620, 200, QImage::Format_ARGB32_Premultiplied);
                expected.fill(QColor(230, 230, 230));
                QImage actual = expected;
                QPainter fusion(&expected);
                QPainter pieces(&actual);
                if (!clip.isNull()) {
                    fusion.setClipRect(clip);
                    pieces.setClipRect(clip);
                }
                qDrawBorderPixmap(&fusion, rect, QMargins(6, 6, 6, 6), whole);
                frame.draw(pieces, rect);
                fusion.end();
                pieces.end();
                EXPECT_TRUE(withinOneLevel(actual, expected));
            }
        }
    }
}

TEST(WindowStyleTest, TheOverflowIconIsFusionsMadeOnFirstUse) {
    testing::qtApp();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    WindowStyle window(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                 QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon expected = fusion->standardIcon(which, &option);
            const QIcon actual = window.standardIcon(which, &option);
            for (const int side : {8, 16, 32}) {
                EXPECT_TRUE(actual.pixmap(side).toImage() == expected.pixmap(side).toImage())
                    << "direction " << direction << ", icon " << which << ", size " << side;
            }
        }
    }
}

TEST(WindowStyleTest, ALazyIconIsMadeOnceWhenFirstUsed) {
    testing::qtApp();
    int made = 0;
    const QIcon icon = lazyIcon([&made] {
        ++made;
        QPixmap red(4, 4);
        red.fill(Qt::red);
        return QIcon(red);
    });
    const QIcon copy = icon;
    EXPECT_EQ(made, 0);
    EXPECT_EQ(copy.pixmap(4).toImage().pixel(1, 1), QColor(Qt::red).rgb());
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(4, 4));
    EXPECT_EQ(made, 1);
}

} // namespace
} // namespace pellam::gui
