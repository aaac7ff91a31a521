#include "gui/window_style.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include "gui/lazy_icon.h"

namespace pellam::gui {
namespace {

// Fusion's own picture of a group box frame, and how it places it.
const char* const kGroupBoxFramePicture =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int kGroupBoxFrameMargin = 6;
constexpr int kGroupBoxTopMargin = 3;

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false); // no plugin is asked: the built-in reader reads it
    return reader.read();
}

bool isTallTranslucentFrame(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_FrameGroupBox || element == QStyle::PE_FrameTabWidget;
}

bool isOverflowButtonIcon(QStyle::StandardPixmap icon) {
    return icon == QStyle::SP_ToolBarHorizontalExtensionButton ||
           icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

} // namespace

WindowStyle::WindowStyle(QStyle* base)
    : QProxyStyle(base),
      groupBoxFrame_(readPng(QString::fromLatin1(kGroupBoxFramePicture)), kGroupBoxFrameMargin) {}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (!isTallTranslucentFrame(element) || option == nullptr ||
        !painter->transform().isIdentity()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    drawInBands(element, *option, *painter, widget);
}

void WindowStyle::drawInBands(PrimitiveElement element, const QStyleOption& option,
                              QPainter& painter, const QWidget* widget) const {
    const auto drawWhole = [&] {
        if (element == PE_FrameGroupBox && !groupBoxFrame_.isNull()) {
            drawGroupBoxFrame(option, painter, widget);
        } else {
            QProxyStyle::drawPrimitive(element, &option, &painter, widget);
        }
    };
    const QRect& whole = option.rect;
    if (whole.height() <= kBandRows) {
        drawWhole();
        return;
    }
    for (int top = whole.top(); top <= whole.bottom(); top += kBandRows) {
        painter.save();
        painter.setClipRect(QRect(whole.left(), top, whole.width(), kBandRows), Qt::IntersectClip);
        drawWhole();
        painter.restore();
    }
}

// What Fusion draws for a group box frame: its picture stretched over the box below the
// title line (a box without title or check box keeps only a small top margin).
void WindowStyle::drawGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                                    const QWidget* widget) const {
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool titleLine = box == nullptr || box->isCheckable() || !box->title().isEmpty();
    const int topMargin =
        kGroupBoxTopMargin +
        (titleLine ? qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option.fontMetrics.height())
                   : 0);
    groupBoxFrame_.draw(painter, option.rect.adjusted(0, topMargin, 0, 0));
}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
    if (!isOverflowButtonIcon(icon)) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The arrow's direction follows the layout direction asked for now.
    QStyleOption kept;
    kept.direction = option != nullptr ? option->direction : QGuiApplication::layoutDirection();
    return lazyIcon([style = QPointer<const QStyle>(baseStyle()), icon, kept] {
        return style ? style->standardIcon(icon, &kept) : QIcon();
    });
}

} // namespace pellam::gui
