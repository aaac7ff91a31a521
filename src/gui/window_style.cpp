#include "gui/window_style.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include "gui/lazy_icon.h"

namespace pellam::gui {
namespace {

bool isTallTranslucentFrame(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_FrameGroupBox || element == QStyle::PE_FrameTabWidget;
}

bool isOverflowButtonIcon(QStyle::StandardPixmap icon) {
    return icon == QStyle::SP_ToolBarHorizontalExtensionButton ||
           icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

} // namespace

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
    const auto drawWhole = [&] { QProxyStyle::drawPrimitive(element, &option, &painter, widget); };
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
